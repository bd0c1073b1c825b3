#include <gmock/gmock.h>

#include "platform/ui/label.h"
#include "support/fan.h"

namespace selvik {
namespace {

constexpr char OPEN_LIVE[] = "CORVI 1st LIVE「星降る夜に」";

/// What a row shows beside its title: the status, whether Enter and the countdown are up, and the minutes.
struct RowLook {
    std::string status;
    bool isEnterShown;
    bool isCountdownShown;
    std::string minutes;
};

RowLook LookOf(Fan& fan) {
    auto& row = fan.ScrollTo(OPEN_LIVE);
    const auto text = [&](const char* path) { return row.Find(path)->GetComponent<Label>()->Text(); };
    return {text("Card/Body/Action/Status"), row.Find("Card/Body/Action/Enter")->IsActiveSelf(),
            row.Find("Card/Body/Terms/Countdown")->IsActiveSelf(), text("Card/Body/Terms/Countdown/Minutes")};
}

/// A won ticket follows the clock on its row without a new fetch: before the doors open it waits, then it may be
/// entered and counts the minutes to the start. On the list of events on sale the same event only says it is bought.
TEST(TicketRowsThreads, AWonTicketOpensOnTheClockAndIsOnlyBoughtOnTheSaleList) {
    Fan fan("ticket-rows");
    fan.server.ChangeEvent(sample::OPEN_LIVE, R"({"open_time": 20, "start_time": 200})");
    fan.server.ChangeSlot(sample::SlotId(sample::OPEN_LIVE), R"({"scheduled_start_time": 200})");
    fan.Arrive();
    EXPECT_EQ(LookOf(fan).status, "購入済み");

    fan.Tap("所持チケット");
    // The welcome live comes first among the own tickets.
    fan.WaitFor("無期限");
    const auto waiting = LookOf(fan);
    EXPECT_EQ(waiting.status, "開場前");
    EXPECT_FALSE(waiting.isEnterShown);
    EXPECT_FALSE(waiting.isCountdownShown) << "the doors' countdown is not shown on rows";

    fan.server.ClearRequests();
    StepSeconds(30);
    const auto open = LookOf(fan);
    EXPECT_EQ(open.status, "");
    EXPECT_TRUE(open.isEnterShown);
    EXPECT_TRUE(open.isCountdownShown);
    EXPECT_THAT(open.minutes, testing::MatchesRegex("[0-3]")) << "whole minutes to the start";
    EXPECT_TRUE(fan.server.Requests("/v1/event/*").empty()) << "the row moved on by itself";

    fan.Tap("販売チケット");
    fan.WaitUntilGone("無期限");
    const auto onSale = LookOf(fan);
    EXPECT_EQ(onSale.status, "購入済み");
    EXPECT_FALSE(onSale.isEnterShown || onSale.isCountdownShown);
}

}  // namespace
}  // namespace selvik
