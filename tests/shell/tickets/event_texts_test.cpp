#include "shell/tickets/event_texts.h"

#include <gtest/gtest.h>

#include "platform/base/iso8601.h"

namespace selvik {
namespace {

using namespace LiveEventExtensions;

TEST(EventTexts, AreInLocalTimeAndSurviveMissingDates) {
    // In this notation the sign is reversed: JST-9 is nine hours ahead of UTC, so 15:30Z becomes
    // 00:30 on the next day. The change only takes hold with tzset.
    setenv("TZ", "JST-9", 1);
    tzset();
    // Monday just after midnight in Japan, and still Sunday in UTC.
    EventFacts facts{.OpenTime = ParseIso8601("2030-03-24T15:00Z"),
                     .StartTime = ParseIso8601("2030-03-24T15:30Z"),
                     .ScheduledEndTime = ParseIso8601("2030-03-24T16:05Z")};
    EXPECT_EQ(GetEventDateTimeText(LiveEvent(facts), TicketViewType::Owing), "03/25 00:30");
    EXPECT_EQ(GetOpenTimeText(LiveEvent(facts)), "(OPEN 00:00)");
    EXPECT_EQ(GetDateText(LiveEvent(facts)), "2030/03/25(月)");

    // A talk shows its end as well. In the owing view the opening time joins the same text, and
    // the separate opening text is empty.
    facts.EventType = EventType::TALK;
    EXPECT_EQ(GetEventDateTimeText(LiveEvent(facts), TicketViewType::Sale), "03/25 00:30～01:05");
    EXPECT_EQ(GetEventDateTimeText(LiveEvent(facts), TicketViewType::Owing), "03/25 00:30～01:05 (OPEN 00:00)");
    EXPECT_EQ(GetOpenTimeText(LiveEvent(facts)), "");

    // Without dates each text has its own words, and the sales term keeps its dash between two
    // unknown ends.
    const LiveEvent undated({});
    EXPECT_EQ(GetEventDateTimeText(undated, TicketViewType::Sale), "Coming soon");
    EXPECT_EQ(GetDateText(undated), "未定");
    EXPECT_EQ(GetSetSalesTermText(undated), "未定-未定");
    for (const auto type : {EventType::LIVE, EventType::TALKLIVE, EventType::TALK}) EXPECT_TRUE(GetIcon(type));
}

}  // namespace

}  // namespace selvik
