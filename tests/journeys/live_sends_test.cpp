/*
 * Plays a fan inside an open live and checks that what she sends arrives once: comments, heart
 * taps and a gift. The fixture brings her into the live and quiets the room; the tests then act
 * through taps and typing. Results are read from the comment cache, from the server's requests,
 * coins and ledger, and in one test from a second client in the same room. Checks for duplicates
 * wait for the first arrival, keep the frames running a little longer, and only then count.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "core/visit/in_game_option.h"
#include "live/comments/live_comment_input_ui.h"
#include "live/comments/live_comment_log_node_data.h"
#include "platform/base/clock.h"
#include "platform/render/screen.h"
#include "platform/ui/label.h"
#include "support/fan.h"
#include "support/room_wire_client.h"

namespace selvik {
namespace {

using namespace testing;
using Json = nlohmann::json;

// The service's create_comment call takes both numbers; an event 12 would have slot 12 * 10 + 1 =
// 121.
constexpr int EVENT = sample::OPEN_LIVE, SLOT = sample::OPEN_LIVE * 10 + 1;
constexpr char OPEN_LIVE[] = "CORVI 1st LIVE「星降る夜に」";

/// What the fan sends in the live reaches the room once, and is shown as it was typed. The scripted fans keep quiet,
/// so that the room carries only what the test sends.
class LiveSendsJourney : public Test {
protected:
    // The scripted fans are paused only after the entry, so the log may already hold rows of
    // theirs. Count rows by their text, not by the length of the list.
    LiveSendsJourney() {
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
        fan.Arrive();
        fan.EnterLiveByTaps(OPEN_LIVE);
        fan.server.Control("room_fans", R"({"paused": true})");
    }

    // Compares the whole text and ignores who wrote it, so two comments in one test need different
    // texts.
    static long LoggedTimes(const std::string& body) {
        return std::ranges::count_if(CommentCache::Data()->list, [&](const auto& row) { return row->Comment == body; });
    }
    void Send(const std::string& comment) {
        fan.Tap("CommentField");
        fan.Type(comment);
        fan.Tap("SendButton");
    }

    Fan fan{std::string("live-sends/") + UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(LiveSendsJourney, TwoClientsSeeEachOthersCommentsOnce) {
    // Another member of the audience, on a client of its own.
    constexpr std::uint32_t NEIGHBOUR = 9'000;
    const auto& option = *InGameOptionObject::Option();
    // The doubled braces are fmt's escape: the server receives {"room_guests": [9000]}. This comes
    // before the neighbour asks to join.
    fan.server.Control("set", fmt::format(R"({{"room_guests": [{}]}})", NEIGHBOUR));
    RoomWireClient neighbour(RoomWireClient::Transport::Tcp, option.ServerPort);
    const auto roomId = std::stoull(*option.JoinRoomName);
    ASSERT_TRUE(std::holds_alternative<wire::Joined>(
        neighbour.Join(roomId, NEIGHBOUR, fan.server.RoomTicket(roomId, NEIGHBOUR))));

    const std::string mine = "となりの席からこんにちは";
    Send(mine);
    fan.Watch("the fan's own row", [&] { return LoggedTimes(mine) > 0; }, 5);
    // The neighbour's client gets the comment once, from the room.
    int received = 0;
    // Waits up to 3 s for the first message and 1.5 s for each one after it, so the loop ends at
    // the first quiet gap and a second copy arriving before that is counted too. Other calls of
    // the room are passed over.
    for (auto message = neighbour.Next(std::chrono::milliseconds(3000)); message;
         message = neighbour.Next(std::chrono::milliseconds(1500)))
        if (const auto* call = std::get_if<wire::Call>(&*message); call && call->method == "ReceiveComment")
            if (call->arguments.at(0).Get<std::string>() && *call->arguments.at(0).Get<std::string>() == mine)
                ++received;
    EXPECT_EQ(received, 1);

    // A fan of the neighbour's side comments through the service; the fan's log shows it once.
    fan.server.ActOn("fan-1@selvik.example");
    // The tokens are issued while the server acts on the other account, and it is switched back
    // before the call: the comment goes out under the neighbour's token, while later server calls
    // concern the test's own fan again.
    const auto tokens = fan.server.IssueTokens();
    fan.server.ActOn(sample::EMAIL);
    const std::string theirs = "ステージがよく見えます";
    const auto reply =
        fan.server.Call("/v1/interaction/create_comment",
                        Json{{"event_id", EVENT}, {"event_schedule_id", SLOT}, {"body", theirs}}.dump(), tokens.access);
    ASSERT_EQ(reply.status, 200) << reply.body;
    fan.Watch("the neighbour's comment", [&] { return LoggedTimes(theirs) > 0; }, 5);
    // The watch above ends at the first row; this gives a repeated one time to show up before the
    // exact counts.
    fan.Watch(1.5);
    EXPECT_EQ(LoggedTimes(theirs), 1);
    EXPECT_EQ(LoggedTimes(mine), 1);
    fan.WaitUntil("both in the log", [&] { return fan.Sees(mine) && fan.Sees(theirs); });
    fan.SaveAtRest("both-comments");
}

TEST_F(LiveSendsJourney, ThirtySevenHeartTapsGoInOneCall) {
    // One tap, to learn when the button's timer sends; the next taps fall between two of its calls.
    fan.Tap("HeartButton");
    fan.Watch("the first call", [&] { return fan.server.Requests("/v1/interaction/create_heart").size() == 1; }, 8);
    for (int tap = 0; tap < 37; ++tap) fan.Tap("HeartButton");
    fan.Watch("the second call", [&] { return fan.server.Requests("/v1/interaction/create_heart").size() >= 2; }, 8);
    // Time for a surplus third call to appear. The size is then asserted, not just expected,
    // because both entries are indexed below.
    fan.Watch(1);
    const auto calls = fan.server.Requests("/v1/interaction/create_heart");
    ASSERT_THAT(calls, SizeIs(2));
    EXPECT_EQ(Json::parse(calls[0].body)["quantity"], 1);
    EXPECT_EQ(Json::parse(calls[1].body)["quantity"], 37);
}

TEST_F(LiveSendsJourney, AGiftWhoseReplyIsLostIsChargedOnceWhenResent) {
    const int coins = fan.server.Coins();
    fan.server.LoseReply("/v1/interaction/create_gift_comment");
    fan.Tap("GiftButton");
    fan.Tap("Price1");
    fan.WaitFor("送信する");
    fan.Tap("Field");
    fan.Type("届きますように");
    fan.Tap("送信する");
    fan.WaitUntil("the resend offer", [&] { return fan.CanTap("再送信"); }, 10);
    fan.SaveAtRest("resend-offer");
    // Taken before the resend, as the measure for the check after it: if 1000 coins became 700,
    // charged is 300, and a second charge would make the later difference 600.
    const int charged = coins - fan.server.Coins();
    EXPECT_GT(charged, 0) << "the lost reply's request took effect";
    fan.Tap("再送信");
    fan.Watch("the gift in the log", [&] { return LoggedTimes("届きますように") > 0; }, 8);
    fan.Watch(1.5);
    EXPECT_EQ(coins - fan.server.Coins(), charged) << "charged once";
    EXPECT_EQ(LoggedTimes("届きますように"), 1);
    EXPECT_THAT(fan.server.Ledger("gift"), SizeIs(1));
    fan.SaveAtRest("gift-sent");
}

TEST_F(LiveSendsJourney, MarkupInACommentShowsAsTyped) {
    const std::string typed = "<size=90>大きく</size>";
    Send(typed);
    fan.Watch("the row", [&] { return LoggedTimes(typed) > 0; }, 5);
    fan.WaitUntil("the row on screen", [&] { return fan.Sees(typed); });
    // The tags being on screen is not enough to rest on; the label itself must have markup off.
    // The wait above makes sure there is a label to find before the pointer is followed.
    const auto* label = fan.Find(typed)->GetComponent<Label>();
    EXPECT_FALSE(label->IsMarkup());
    fan.SaveAtRest("markup-as-typed");
}

}  // namespace
}  // namespace selvik
