/*
 * Runs the board of an ended live through the wait for its send-off, against a service that the
 * tests change while frames step. EndTheLive builds the visit, stores it as the options and then
 * creates the board; from there the view polls the event status, and its text, its state and
 * `handedOver` show what it made of each reply. The outcome follows from the fan's number less the
 * number being served: 30 or more waits, 29 or fewer hands over to the greeting role, below zero
 * is too late. A queue has to be set before EndTheLive, since the visit needs a room in the status
 * it fetches.
 */
#include "live/waiting/waiting_for_greeting_event.h"

#include "core/time/server_time.h"
#include "live/exits/live_exit.h"
#include "live/roles/role_greeting_audience_initializer.h"
#include "live/room_status/information_in_live_controller.h"
#include "platform/render/view/camera.h"
#include "platform/scene/transform.h"
#include "support/log_capture.h"
#include "timeline/event_scene/live_scene_controller.h"
#include "waiting_room_fixture.h"

namespace selvik {
namespace {

using namespace testing;

constexpr int SLOT = sample::SlotId(sample::SEND_OFF_LIVE);
// Shown from the end of the live until a status brings the send-off's start time, even to a fan
// who was not drawn.
constexpr char PREPARING[] = "ライブは終了しました\nただいま、お見送り会準備中です";

/// A live that has ended, whose board turns to its ended notice, seen from the seat across from it.
class SendoffWaitingThread : public WaitingRoomThread {
protected:
    // The fixture's camera parameters put the seat at z 3 and the board at z 0.5. The camera at z
    // 2.9, turned by 180 degrees, therefore faces the board from 2.4 away.
    explicit SendoffWaitingThread(Records records = {}) : WaitingRoomThread(records) {
        auto& head = SceneObject::Create("Head");
        head.SetTag(Camera::MAIN_TAG);
        head.AddComponent<Camera>();
        head.transform.SetPosition(Vec3(0, 1.25f, 2.9f));
        head.transform.SetRotation(AngleAxis(180, UP));
    }

    // The options must be in place before the board is created, since the view works on the visit
    // stored there. Two frames let the view start, so a test may read the text straight after.
    void EndTheLive(int event = sample::SEND_OFF_LIVE, int slot = SLOT, int contentCode = 102) {
        visit = VisitOf(event, slot, contentCode, HALL);
        InGameOptionObject::Create<InGameOptionObject>(visit);
        board = InformationInLiveController::CreateAndInitialize(InLiveStatus::Ended);
        StepFrames(2);
    }
    // Dereferences `board` unchecked, so EndTheLive has to come first.
    WaitingForGreetingEvent& View() const { return *board->liveEndedRoot->GetComponent<WaitingForGreetingEvent>(); }
    std::string BoardText() const { return View().presenter->infoText->Text(); }
    // Returns at the first match, so it proves a change only if `text` differs from what the board
    // shows already. A timeout is noted and the test goes on.
    void ExpectBoard(const std::string& text, double seconds = 10) {
        EXPECT_TRUE(StepUntil([&] { return BoardText() == text; }, seconds)) << "it shows: " << BoardText();
    }
    void ScheduleSendoff() { server.ChangeEvent(sample::SEND_OFF_LIVE, R"({"sendoff_start_time": 600})"); }

    std::shared_ptr<InGameOption> visit;
    Ref<InformationInLiveController> board;
};

TEST_F(SendoffWaitingThread, AVisitWithoutASendoffSaysGoodbyeAndNeverPolls) {
    EndTheLive(sample::OPEN_LIVE, sample::SlotId(sample::OPEN_LIVE), 101);
    EXPECT_EQ(BoardText(), "イベントは終了しました\nご来場ありがとうございました");
    Driver("live/send-off-waiting/without-send-off").Save("ended");
    // Counted after EndTheLive, because VisitOf fetches a status of its own.
    const int polls = Polls();
    StepSeconds(10);
    EXPECT_EQ(Polls(), polls);
}

TEST_F(SendoffWaitingThread, TellsAFanWhoWasNotDrawn) {
    Queue(SLOT, 40, 0);
    // The ticket and the number stay valid; this flag alone makes the difference between waiting
    // and being turned away.
    server.ChangeEntry(SLOT, R"({"wins_sendoff": 0})");
    EndTheLive();
    EXPECT_EQ(BoardText(), PREPARING);
    ScheduleSendoff();
    ExpectBoard("残念ながらお見送り会落選です\nご来場ありがとうございました");
    EXPECT_EQ(View().CurrentState(), WaitingForGreetingEvent::State::EndPorting);
    const int polls = Polls();
    StepSeconds(10);
    EXPECT_EQ(Polls(), polls) << "the waiting has ended";
}

TEST_F(SendoffWaitingThread, WaitsThirtyPlacesBeforeAndHandsOverTwentyNineBefore) {
    // The queue does not show before the send-off is scheduled.
    Queue(SLOT, 40, 0, 60);
    EndTheLive();
    EXPECT_EQ(BoardText(), PREPARING);
    Driver driver("live/send-off-waiting/queue");
    driver.Save("preparing");
    ScheduleSendoff();
    // Read back from the service, so the expected hour and minute come from the same value that
    // the polls deliver.
    const auto scheduled = FetchStatus(sample::SEND_OFF_LIVE, SLOT)->Event->SendoffStartTime.value();
    ExpectBoard("お見送り会開始予定時刻\n" + DateTimeExtension::LocalHourAndMinute(scheduled));
    EXPECT_EQ(View().CurrentState(), WaitingForGreetingEvent::State::WaitingMyOrder);
    // The visit's first status was fetched before the send-off was scheduled, so a start time here
    // can only have come from a later poll.
    EXPECT_TRUE(dynamic_cast<const EventStatus&>(*visit->EventStatus).Event->SendoffStartTime)
        << "every poll's status is kept in the options";

    // 40 - 10 = 30 places at 60 s each give the 30 minutes, and 30 is the nearest place that still
    // waits.
    server.ChangeSlot(SLOT, R"({"current_number": 10})");
    ExpectBoard("お見送り会の順番までおよそ30分\n\nしばらくお待ちください\n※退出しても順番は前後しません");
    driver.Save("remaining");
    EXPECT_FALSE(handedOver);

    // 40 - 11 = 29 places, the first that hands over.
    server.ChangeSlot(SLOT, R"({"current_number": 11})");
    ASSERT_TRUE(StepUntil([] { return handedOver.has_value(); }, 10)) << "it shows: " << BoardText();
    // The greeting row for content 102 names scene 4, the foyer; its live row names scene 3, the
    // hall, where the visit began.
    EXPECT_EQ(handedOver->venue, "Foyer") << "the greeting record's venue";
    EXPECT_EQ(handedOver->role, IndexOf(typeid(RoleGreetingAudience)));
    const auto& option = *handedOver->option;
    EXPECT_EQ(option.EventID, sample::SEND_OFF_LIVE);
    // The visit had the slot here, but the send-off's options leave it empty; the slot survives in
    // the room name below.
    EXPECT_FALSE(option.EventScheduleID);
    EXPECT_EQ(option.ContentCode, 102) << "the promotional videos, phrases and stamps are found by it";
    EXPECT_EQ(option.JoinRoomName, std::to_string(RoomId::Of(SLOT, RoomId::Kind::SendOff).Value()))
        << "the send-off room";
    EXPECT_EQ(option.VRType, VRType::Swipe);
    EXPECT_EQ(option.DefaultRotation, Quat(1, 0, 0, 0));
}

TEST_F(SendoffWaitingThread, ShowsTheServersMessageAndTheEndedText) {
    // 40 - 15 = 25 places would hand over at once if no message were set.
    Queue(SLOT, 40, 15);
    server.ChangeSlot(SLOT, R"({"message": "まもなく再開します"})");
    ScheduleSendoff();
    EndTheLive();
    ExpectBoard("まもなく再開します");
    const int polls = Polls();
    ASSERT_TRUE(StepUntil([&] { return Polls() >= polls + 2; }, 10));
    EXPECT_FALSE(handedOver) << "the turn is near, but the message holds the view";

    // Both fields change in one call: with the message gone and 15 still being served, a poll in
    // between would hand over. 41 is past the fan's 40, so the turn is over.
    server.ChangeSlot(SLOT, R"({"message": "", "current_number": 41})");
    ExpectBoard("イベントは終了いたしました\nまたのご来場をお待ちしております");
    EXPECT_FALSE(handedOver);
}

TEST_F(SendoffWaitingThread, StaysWhenAnotherWayOutHasBegun) {
    Queue(SLOT, 40, 0);
    ScheduleSendoff();
    EndTheLive();
    // The exit must begin while the view is already waiting, so that the near turn is found after
    // it.
    ASSERT_TRUE(StepUntil([&] { return View().CurrentState() == WaitingForGreetingEvent::State::WaitingMyOrder; }, 10));
    ASSERT_TRUE(LiveExit::Begin()) << "as the leave button does";
    // Counted first: a poll already on its way may reach the service just after the change, bring the near turn and
    // be the last, since the view polls no more once the turn is near.
    const int polls = Polls();
    server.ChangeSlot(SLOT, R"({"current_number": 15})");
    ASSERT_TRUE(StepUntil([&] { return Polls() > polls; }, 10));
    // Time enough for a hand-over to show itself, if the reply had started one.
    StepSeconds(5);
    EXPECT_FALSE(handedOver);
    EXPECT_FALSE(FindComponent<LiveSceneController>());
    // The fixture starts with RoleAvatar, so the same index means that no role was chosen.
    EXPECT_EQ(RoleManager::Instance().CurrentIndex, IndexOf(typeid(RoleAvatar))) << "the role is left alone";
}

/// A success starts the count of failed polls again; three in a row lead home.
TEST_F(SendoffWaitingThread, LeadsHomeAfterThreeFailedPollsInARowOnly) {
    Queue(SLOT, 40, 0, 60);
    EndTheLive();
    ScheduleSendoff();
    ASSERT_TRUE(StepUntil([&] { return View().CurrentState() == WaitingForGreetingEvent::State::WaitingMyOrder; }, 10));
    for (int round = 0; round < 2; ++round) {
        const int polls = Polls();
        // The failures are set up before the number changes. The other way round, a poll could
        // bring the new text before either failure was used, and the count below would fall short.
        server.Fail({STATUS_PATH, 2}, 500);
        // Round 0 serves 1 and shows 39 minutes, round 1 serves 2 and shows 38. The text differs
        // each time, so a match needs a fresh success.
        server.ChangeSlot(SLOT, fmt::format(R"({{"current_number": {}}})", 1 + round));
        ExpectBoard(
            fmt::format("お見送り会の順番までおよそ{}分\n\nしばらくお待ちください\n※退出しても順番は前後しません",
                        39 - round),
            15);
        // Two failed polls and the one that succeeded. Over both rounds four polls fail, but never
        // three in a row.
        EXPECT_GE(Polls(), polls + 3);
    }
    EXPECT_THAT(shell.scenes, IsEmpty());

    server.Fail({STATUS_PATH, 3}, 500);
    ExpectBoard("通信エラーが発生しました\nチケット一覧に戻ります", 15);
    EXPECT_EQ(View().CurrentState(), WaitingForGreetingEvent::State::EndPorting);
    EXPECT_THAT(shell.scenes, IsEmpty()) << "the text stays for 3 s";
    ASSERT_TRUE(StepUntil([&] { return !shell.scenes.empty(); }, 5));
    EXPECT_THAT(shell.scenes, ElementsAre("main alone"));
    // The fixture turned the screen to landscape, so portrait shows that the way home turned it
    // back.
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    EXPECT_FALSE(handedOver);
}

/// Before the queue moves the view shows the start time; a reply without it keeps the time shown.
TEST_F(SendoffWaitingThread, KeepsTheStartTimeWhenAReplyLacksIt) {
    Queue(SLOT, 40, 0);
    ScheduleSendoff();
    const auto scheduled = FetchStatus(sample::SEND_OFF_LIVE, SLOT)->Event->SendoffStartTime.value();
    const auto startText = "お見送り会開始予定時刻\n" + DateTimeExtension::LocalHourAndMinute(scheduled);
    EndTheLive();
    ASSERT_TRUE(StepUntil([&] { return View().CurrentState() == WaitingForGreetingEvent::State::WaitingMyOrder; }, 10));
    ExpectBoard(startText);
    const int polls = Polls();
    // Three replies in a row, as many as would lead home if a missing start time counted as a
    // failed poll.
    server.Malform({STATUS_PATH, 3}, "/event/sendoff_start_time", {});
    ASSERT_TRUE(StepUntil([&] { return Polls() >= polls + 3; }, 15));
    EXPECT_EQ(BoardText(), startText);
    EXPECT_EQ(View().CurrentState(), WaitingForGreetingEvent::State::WaitingMyOrder) << "the waiting goes on";
}

/// The greeting role's start-up reads the mode that the view chose.
TEST_F(SendoffWaitingThread, SelectsTheGreetingRoleInSendoffMode) {
    auto& roles = RoleManager::Instance();
    // The recording initializer matches every role, so the greeting one stands before it; the
    // assertion below checks that it was the one picked.
    roles.Initialize({[] { return std::make_unique<RoleGreetingAudienceInitializer>(); },
                      [] { return std::make_unique<RecordingInitializer>(); }});
    roles.SetCurrentRole<RoleGreetingAudience>();
    auto* greeting = dynamic_cast<RoleGreetingAudienceInitializer*>(roles.CurrentRoleInitializer());
    ASSERT_TRUE(greeting);
    // Set to another mode first, so that SendOff at the end must have been written by the view.
    // The pointer is read again after the role changes, which relies on the manager keeping its
    // initializers.
    greeting->CurrentGreetingMode = GreetingMode::PrivateTalk;
    roles.SetCurrentRole<RoleAudience>();

    Queue(SLOT, 40, 15);
    ScheduleSendoff();
    EndTheLive();
    // The real greeting initializer is in use here instead of the recording one, so the test looks
    // for the event scene's controller and not for `handedOver`.
    ASSERT_TRUE(StepUntil([] { return FindComponent<LiveSceneController>() != nullptr; }, 10));
    EXPECT_EQ(roles.CurrentIndex, IndexOf(typeid(RoleGreetingAudience)));
    EXPECT_EQ(greeting->CurrentGreetingMode, GreetingMode::SendOff);
}

// The greeting table keeps its header but has no rows. The title is installed in the fixture's
// constructor, so leaving a record out takes a class of its own.
class SendoffWithoutGreetingRecordThread : public SendoffWaitingThread {
protected:
    SendoffWithoutGreetingRecordThread() : SendoffWaitingThread({.greeting = false}) {}
};

TEST_F(SendoffWithoutGreetingRecordThread, LeadsHomeWithTheErrorText) {
    const LogCapture log;
    // 25 places before the turn, so the first poll already leads to the search for the venue.
    Queue(SLOT, 40, 15);
    ScheduleSendoff();
    EndTheLive();
    ExpectBoard("通信エラーが発生しました\nチケット一覧に戻ります");
    EXPECT_EQ(View().CurrentState(), WaitingForGreetingEvent::State::EndPorting);
    EXPECT_THAT(log.Lines(), Contains(HasSubstr("お見送り会会場が見つかりません.ContentCode:102")));
    ASSERT_TRUE(StepUntil([&] { return !shell.scenes.empty(); }, 5));
    EXPECT_THAT(shell.scenes, ElementsAre("main alone"));
    EXPECT_FALSE(handedOver);
}

}  // namespace
}  // namespace selvik
