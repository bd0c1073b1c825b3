/*
 * Takes a fan through a greeting visit as the room and the service report it: fetching the
 * audience list, waiting for the queue to start, waiting for the own turn, talking, and leaving by
 * the end, a kick or an error. Room parameters and room events push the controller, while polls of
 * the status fill the board before the queue starts. A case prepares the server's replies first,
 * then starts the visit and steps frames until a state or text appears. The fan has place 5 in the
 * queue, which the waits and times below are worked out from.
 */
#include "live/greeting/greeting_audience_controller.h"

#include "core/popups/popup_director.h"
#include "core/time/server_time.h"
#include "live/controls/in_game_ui_root.h"
#include "live/controls/in_game_user_control_setupper.h"
#include "live/exits/exit_scenes.h"
#include "live/exits/live_exit.h"
#include "live/greeting/greeting_fixture.h"
#include "platform/base/iso8601.h"
#include "platform/render/screen.h"
#include "platform/render/view/camera.h"
#include "platform/scene/search.h"
#include "platform/scene/transform.h"
#include "realtime/connection/real_time_server_connector.h"
#include "realtime/protocol/room_rpc_event_receiver.h"
#include "support/driver.h"
#include "support/log_capture.h"
#include "support/usage_events.h"

namespace selvik {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr char FINISHED[] = "イベントは終了いたしました\nまたのご来場をお待ちしております";
constexpr char ERROR_TEXT[] = "通信エラーが発生しました\nチケット一覧に戻ります";

/// The send-off queue as the service reports it: `current` is being served, a minute for each place.
std::string SendoffStatus(int current, const std::string& message = "", const std::string& startTime = "") {
    // Starts with a comma because it is put behind the last field of the event; without a start
    // time it adds nothing and the JSON stays valid.
    const auto start = startTime.empty() ? std::string() : fmt::format(R"(, "sendoff_start_time": "{}")", startTime);
    // Doubled braces are literal ones to fmt, and the four single pairs take start, current number
    // and message in the order of the arguments, plus none for the room, which is fixed.
    return fmt::format(R"({{"event": {{"id": 1, "price": 800, "title": "星降るお見送り会", "type": "LIVE", )"
                       R"("entry_status": "WIN", "schedules": []{}}}, )"
                       R"("sendoff_status": {{"current_number": {}, "interval": 60, "message": "{}"}}, )"
                       R"("sendoff_room": {{"number": 5, "display_number": 5, "player_id": 1, "room_id": "12"}}}})",
                       start, current, message);
}

using GreetingThread = GreetingVisit;

TEST_F(GreetingThread, JoiningOnMyTurnPassesStraightToIt) {
    // Taken before the visit starts, so that exactly one vibration for the turn can be told from
    // earlier ones.
    const int vibrations = FakeDevice::Current().vibrations;
    ServeQueue();
    // The fan joins 18 seconds into a turn of 60. The two times differ so that the gauge's full
    // length and its remaining time can be told apart.
    Start({{"current_player", std::int32_t{MINE}},
           {"room_state", Started()},
           {"talktime", std::int32_t{60}},
           {"talk_remaining_time", std::int32_t{42}}});
    // A visit without a chosen view, which the start-up shows in the swipe view.
    InGameOptionObject::Option()->VRType.reset();
    EXPECT_EQ(controller->CurrentState(), MobileGreetingState::Initialization) << "room readings wait for the list";
    std::vector<MobileGreetingState> seen;
    // Notes the state after each step and stops at the first that is not Initialization, so a
    // waiting state slipping in before the turn would be caught.
    ASSERT_TRUE(StepUntil([&] {
        seen.push_back(controller->CurrentState());
        return seen.back() != MobileGreetingState::Initialization;
    }));
    EXPECT_EQ(seen.back(), MobileGreetingState::MyOrder) << "within the update that followed the list";
    EXPECT_EQ(controller->DataContainer().MyData().userName, "ほしの");
    EXPECT_EQ(gauge->HaveTime(), 60);
    EXPECT_EQ(gauge->RemainingTime(), 42) << "what the room says is left of the turn";
    StepFrames(2);
    EXPECT_TRUE(voice->transmitting);
    EXPECT_EQ(FakeDevice::Current().vibrations, vibrations + 1);
    EXPECT_THAT(UsageEvents(),
                testing::Contains(testing::AllOf(HasSubstr(R"("order":5)"), HasSubstr(R"("mode":"PLANE")"))));
}

TEST_F(GreetingThread, BeforeTheQueueStartsItKeepsPollingTheStatus) {
    ServeQueue();
    // No current player is given, which is what keeps the visit waiting for the operator.
    Start({{"room_state", Started()}});
    ASSERT_TRUE(ReachesState(MobileGreetingState::WaitingOperator));
    ASSERT_TRUE(StepUntil([&] { return server.Requests(STATUS).size() == 1; }, 10));
    ASSERT_TRUE(StepUntil([&] { return BoardText().find("番です") != std::string::npos; }, 10));
    EXPECT_THAT(BoardText(), HasSubstr("あなたの順番は7番です")) << "the live room of the service's reply";
    EXPECT_THAT(BoardText(), testing::StartsWith(TITLE));
    // Stays under the 3 seconds between two successful polls, so the count must still be one.
    StepSeconds(2.5);
    EXPECT_EQ(server.Requests(STATUS).size(), 1u) << "a success waits 3 s";
    ASSERT_TRUE(StepUntil([&] { return server.Requests(STATUS).size() == 3; }, 10));
    // A current player of -1 is no turn and must not start the queue.
    Change({{"current_player", std::int32_t{-1}}});
    EXPECT_EQ(controller->CurrentState(), MobileGreetingState::WaitingOperator);
}

TEST_F(GreetingThread, TheEndOfTheQueueStaysOnTheBoardWhileThePollsGoOn) {
    struct Row {
        GreetingMode mode;
        const char* waiting;
    };
    // The talk's status first: the send-off's reply, once served, stays for every later poll.
    for (const auto& row : {Row{GreetingMode::PrivateTalk, "あなたの順番は7番です"},
                            Row{GreetingMode::SendOff, "お見送り会の順番までおよそ3分\nもうしばらくお待ちください"}}) {
        SCOPED_TRACE(row.waiting);
        ServeQueue();
        // ALWAYS makes this the answer to each status poll. With number 2 being served, place 5 is
        // three minutes away at 60 seconds a place.
        if (row.mode == GreetingMode::SendOff) server.Malform({STATUS, DevServer::ALWAYS}, "", SendoffStatus(2));
        Start({}, row.mode);
        ASSERT_TRUE(ReachesState(MobileGreetingState::WaitingOperator));
        ASSERT_TRUE(StepUntil([&] { return BoardText().find(row.waiting) != std::string::npos; }, 10));
        // Two ways for the queue to be over: the room has ended, whatever the number, or the fan's
        // own turn, 5, has gone into the pause after it.
        for (const auto& params :
             {RoomParameters{{"room_state", State(GreetingState::End)}, {"current_player", 2}},
              RoomParameters{{"room_state", State(GreetingState::Interval)}, {"current_player", 5}}}) {
            Change(params);
            EXPECT_EQ(BoardText(), FINISHED);
            EXPECT_EQ(controller->CurrentState(), MobileGreetingState::WaitingOperator);
            // The count has to grow before the board is read again, and the frames after it let
            // the reply be handled. Otherwise the text could stand simply because no poll had come
            // back.
            const auto polls = server.Requests(STATUS).size();
            ASSERT_TRUE(StepUntil([&] { return server.Requests(STATUS).size() > polls; }, 10));
            StepFrames(30);
            EXPECT_EQ(BoardText(), FINISHED) << "a later poll leaves it there";
        }
        // The next mode needs a fresh visit, so the controller goes first and then the room
        // connection.
        controller->Owner().Destroy();
        ZrkNetwork::DisconnectServer();
        StepFrames(1);
    }
}

TEST_F(GreetingThread, TheSendoffQueueShowsTheServicesMessageTheScheduleOrTheWait) {
    struct Row {
        std::string reply;
        const char* board;
    };
    // On the hour, an hour ahead and an hour behind: the fan's place is five minutes after the start.
    const auto hour = std::chrono::floor<std::chrono::hours>(ServerTime::Now());
    const Row rows[] = {
        {SendoffStatus(2, "ただいま準備中です"), "ただいま準備中です"},
        {SendoffStatus(0, "", FormatIso8601(hour + std::chrono::hours(1))),
         "お見送り会開始予定時刻\n[0-2][0-9]:05\n\nしばらくお待ちください"},
        // A start that has passed with the queue still at its head is no schedule: the wait shows.
        {SendoffStatus(0, "", FormatIso8601(hour - std::chrono::hours(1))),
         "お見送り会の順番までおよそ5分\nもうしばらくお待ちください"},
        {SendoffStatus(0), "お見送り会の順番までおよそ5分\nもうしばらくお待ちください"},
        {SendoffStatus(4), "お見送り会の順番までおよそ1分\nもうしばらくお待ちください"},
    };
    ServeQueue();
    // Each reply is queued for one poll, so the first poll gets the first row and so on.
    for (const auto& row : rows) server.Malform(STATUS, "", row.reply);
    Start({});
    ASSERT_TRUE(ReachesState(MobileGreetingState::WaitingOperator));
    // Counts polls from 1, so poll 1 is compared with row 0. The board gets 2 seconds to match,
    // less than the wait between polls, so the next reply cannot replace the text before it has
    // been checked.
    for (std::size_t poll = 1; poll <= std::size(rows); ++poll) {
        ASSERT_TRUE(StepUntil([&] { return server.Requests(STATUS).size() == poll; }, 10));
        ASSERT_TRUE(
            StepUntil([&] { return testing::Matches(testing::MatchesRegex(rows[poll - 1].board))(BoardText()); }, 2))
            << BoardText();
    }
}

// Follows the queue from two fans ahead to one and then past the fan's place, watching the board
// and the notice times handed to the shell.
TEST_F(GreetingThread, EachNewTurnOfAnotherShowsTheWaitAndAPassedTurnFinishes) {
    StartWaiting();
    EXPECT_EQ(BoardText(), "ただいま2人待ち\nほしのさんは\nおよそ3分で開始");
    EXPECT_THAT(shell.talkNoticeSeconds, ElementsAre(180));

    // Place 5 less turn 4 leaves one talk of 60 seconds and one interval of 30, so 90 seconds are
    // announced, and the board rounds them down to one minute.
    Change({{"current_player", std::int32_t{4}},
            {"room_state", Started()},
            {"talktime", std::int32_t{60}},
            {"interval", std::int32_t{30}}});
    EXPECT_EQ(BoardText(), "ただいま1人待ち\nほしのさんは\nおよそ1分で開始");
    EXPECT_THAT(shell.talkNoticeSeconds, ElementsAre(180, 90));

    // Puts a different text on the board, so that the next check proves it was written again and
    // did not just stay.
    GreetingInfoBoard::Instance->SetPleaseWait();
    Change({{"room_state", State(GreetingState::Interval)}});
    EXPECT_EQ(BoardText(), "ただいま1人待ち\nほしのさんは\nおよそ1分で開始") << "the pause between two talks";

    // Turn 6 is past place 5, so the visit is over for this fan although no turn of hers was seen.
    Change({{"current_player", std::int32_t{6}}, {"room_state", Started()}});
    EXPECT_EQ(BoardText(), FINISHED);
    // Used the other way round here: the text must survive, because a repeated turn number is not
    // a new turn.
    GreetingInfoBoard::Instance->SetPleaseWait();
    Change({{"current_player", std::int32_t{6}}, {"talktime", std::int32_t{50}}});
    EXPECT_EQ(BoardText(), "開始までしばらくお待ちください") << "the same turn again runs nothing";
    EXPECT_THAT(shell.talkNoticeSeconds, ElementsAre(180, 90));
    // Being finished is shown on the board and leads out; it is not a state of its own.
    EXPECT_EQ(controller->CurrentState(), MobileGreetingState::WaitingMyOrder);
}

TEST_F(GreetingThread, AnAnnouncementHoldsTheQueueBackUntilItIsCleared) {
    StartWaiting();
    Change({{"operator_announce", "<size=80>ただいま準備中です</size>"}});
    EXPECT_EQ(BoardText(), "<size=80>ただいま準備中です</size>");
    EXPECT_TRUE(GreetingInfoBoard::Instance->textComponent->IsMarkup());
    // The fan's own turn arrives while the announcement is up, and the controller holds it back.
    Change({{"current_player", std::int32_t{MINE}}});
    EXPECT_EQ(controller->CurrentState(), MobileGreetingState::WaitingMyOrder) << "not while it shows";
    // The turn goes back to 4 in the same change that clears the announcement, so what is taken up
    // again is the wait and not the turn.
    Change({{"current_player", std::int32_t{4}}, {"operator_announce", ""}});
    EXPECT_EQ(BoardText(), "ただいま1人待ち\nほしのさんは\nおよそ1分で開始") << "the wait is back at once";
    // Markup is switched on for the announcement alone and goes with it.
    EXPECT_FALSE(GreetingInfoBoard::Instance->textComponent->IsMarkup());
}

TEST_F(GreetingThread, ResumingRestartsTheTalkUnlessTheOperatorKeepsWhatWasLeft) {
    // Runs the same pause twice. About 50 of the 60 seconds are left when it begins; with keep set
    // the talk goes on from there, without it the talk has its full 60 again.
    for (const bool keep : {false, true}) {
        ServeQueue();
        Start({{"current_player", std::int32_t{MINE}}, {"room_state", Started()}, {"talktime", std::int32_t{60}}});
        ASSERT_TRUE(ReachesState(MobileGreetingState::MyOrder));
        StepSeconds(10);
        Change({{"pausing", true}});
        const float left = gauge->RemainingTime();
        EXPECT_NEAR(left, 50, 1);
        StepSeconds(5);
        EXPECT_EQ(gauge->RemainingTime(), left) << "the clock stands while paused";
        Change({{"pausing", false}, {"keep_remaining_time", keep}});
        EXPECT_FALSE(gauge->IsPause());
        EXPECT_NEAR(gauge->RemainingTime(), keep ? left : 60, 0.1) << keep;
        // Ends this visit completely, so the second round starts with a new controller and a new
        // room.
        controller->Owner().Destroy();
        ZrkNetwork::DisconnectServer();
        StepFrames(1);
    }
}

TEST_F(GreetingThread, ControlsThatAViewModeSwitchBuildsDuringTheTurnTakeItOver) {
    StartWaiting();
    // The switch tears the controls down while the fan waits, and builds them again once the turn has begun.
    gauge->Owner().Destroy();
    StepFrames(1);
    // The turn begins with no gauge to show it, so the controller has to keep the time by itself.
    Change({{"current_player", std::int32_t{MINE}}, {"room_state", Started()}});
    ASSERT_EQ(controller->CurrentState(), MobileGreetingState::MyOrder);
    StepSeconds(2);
    auto& rebuilt = *ResourcesUtil::RequireTemplate(RemainingTimeUI::TEMPLATE_FOR_2D)
                         ->Instantiate()
                         .GetComponentInChildren<RemainingTimeUI>(Inactive::Include);
    // The gauge and the menu are both in place before the message goes out. Its handling fills the
    // one and hides the other at once, and the checks below follow without a frame in between.
    InGameUserControlSetupper::timeUI = rebuilt;
    auto& menu = SceneObject::Create("InGameUI").AddComponent<InGameUIRoot>();
    InGameUserControlSetupper::ControlsCreated::Instance().PublishGlobal();
    EXPECT_FALSE(menu.Owner().IsActiveSelf()) << "the interface is put away for the turn";
    EXPECT_EQ(rebuilt.HaveTime(), 60);
    EXPECT_NEAR(rebuilt.RemainingTime(), 58, 0.1) << "the turn's time ran on without a gauge";
    StepSeconds(1);
    // The new gauge also runs on by itself: 60 less 2 seconds without a gauge gives 58, and one
    // second later 57.
    EXPECT_NEAR(rebuilt.RemainingTime(), 57, 0.1);

    Change({{"pausing", true}});
    EXPECT_TRUE(rebuilt.IsPause());
    // Nothing here asks for the remaining time to be kept, so the talk restarts in full.
    Change({{"pausing", false}});
    EXPECT_FALSE(rebuilt.IsPause());
    EXPECT_NEAR(rebuilt.RemainingTime(), 60, 0.1) << "resumed from full";
    // The pointer is static and would outlive the gauge it points to.
    InGameUserControlSetupper::timeUI = nullptr;
}

TEST_F(GreetingThread, TheOperatorsMessageShowsOnceAndDarkensTheVenueForGood) {
    auto& head = SceneObject::Create("Head");
    head.SetTag(Camera::MAIN_TAG);
    auto& camera = head.AddComponent<Camera>();
    // Differs from the mask used in the dark, so that going dark and coming back can each be
    // recognised.
    camera.cullingMask = 0x00FF00FF;
    StartWaiting();
    StepFrames(1);
    // On its own the dark mode is reversible: the parameter sets the reduced mask, and clearing it
    // restores exactly what the camera had before.
    Change({{"dm", true}});
    EXPECT_EQ(camera.cullingMask, 0x800020);
    Change({{"dm", false}});
    EXPECT_EQ(camera.cullingMask, 0x00FF00FF);

    LogCapture log;
    // Event 33 carries the operator's message. The dropped number must not use up the one message
    // that may be shown, since the text after it still has to appear.
    RoomRPCEventReceiver::OnEventCall().Notify(33, RoomValue(std::int32_t{7}));
    StepFrames(1);
    EXPECT_FALSE(PopupDirector::Instance().IsShowPopup()) << "a content that is not a text is dropped";
    EXPECT_THAT(log.Lines(), testing::Contains(HasSubstr("not a text")));

    Driver user("greeting-operator-message");
    RoomRPCEventReceiver::OnEventCall().Notify(
        33, RoomValue(std::string("<title>お知らせ</title>\n\nありがとうございました")));
    // Sent right behind the first, before a frame has passed; the popup must keep the first text.
    RoomRPCEventReceiver::OnEventCall().Notify(33, RoomValue(std::string("二通目")));
    user.WaitFor("退出");
    EXPECT_TRUE(user.SeesTextContaining("ありがとうございました"));
    EXPECT_FALSE(user.SeesTextContaining("二通目"));
    EXPECT_EQ(camera.cullingMask, 0x800020);
    Change({{"dm", false}});
    EXPECT_EQ(camera.cullingMask, 0x800020) << "dark mode stays on after the message";
    user.Tap("退出");
    // Leaving from the message goes straight to the main scene, and once.
    EXPECT_THAT(shell.scenes, ElementsAre("main alone"));
}

TEST_F(GreetingThread, AKickDuringTheStartStaysAKickAndLeavesByTheViewsScene) {
    struct Row {
        VRType view;
        // Tells whether the scene that belongs to the view is there: one for the flat view,
        // another for the headset, where the user is told to tap the screen.
        bool (*arrived)();
        const char* text;
    };
    for (const auto& row : {
             Row{VRType::Swipe, [] { return FindComponent<InGameKicked2dSceneController>() != nullptr; },
                 "通信エラーが発生しました\nチケット一覧に戻ります"},
             Row{VRType::BothEye, [] { return FindComponent<RemoveHMDSceneController>() != nullptr; },
                 "通信エラーが発生しました\n画面タップでチケット一覧に戻ります"},
         }) {
        Driver user("greeting-kick");
        ResourcesUtil::RequireTemplate("Prefabs/ImageFader")->Instantiate();
        // Holds the audience list back so that the kick comes while the visit is still in its
        // initialization.
        server.StallReply(LIST);
        Start({{"current_player", std::int32_t{MINE}}, {"room_state", Started()}}, GreetingMode::SendOff, row.view);
        ASSERT_TRUE(StepUntil([&] { return server.StalledCount() == 1; }, 10));
        // The request can reach the server before the first frame in which the controller starts listening.
        StepFrames(1);
        RoomRPCEventReceiver::OnEventCall().Notify(32, RoomValue());
        EXPECT_EQ(controller->CurrentState(), MobileGreetingState::Kicked);
        // Lets the list arrive after the kick. The parameters say it is the fan's turn, so a
        // controller that still used the list would move on to the talk.
        server.Release();
        ASSERT_TRUE(StepUntil([&] { return server.StalledCount() == 0; }, 10));
        StepSeconds(0.5);
        EXPECT_EQ(controller->CurrentState(), MobileGreetingState::Kicked) << "the list that came after it is dropped";
        EXPECT_FALSE(row.arrived()) << "not before the screen is black";
        ASSERT_TRUE(StepUntil(row.arrived, 10));
        StepFrames(3);
        EXPECT_TRUE(user.Sees(row.text)) << row.text;
    }
}

TEST_F(GreetingThread, AKickAfterTheTurnStillSendsTheUserOut) {
    ServeQueue();
    Start({{"current_player", std::int32_t{MINE}}, {"room_state", Started()}}, GreetingMode::PrivateTalk);
    ASSERT_TRUE(ReachesState(MobileGreetingState::MyOrder));
    // The interval after the own turn starts the ending, and a kick must still be able to overrule
    // that state.
    Change({{"room_state", State(GreetingState::Interval)}});
    EXPECT_EQ(controller->CurrentState(), MobileGreetingState::Ending);
    RoomRPCEventReceiver::OnEventCall().Notify(32, RoomValue());
    EXPECT_EQ(controller->CurrentState(), MobileGreetingState::Kicked);
}

// Crosses four ways out with a performer who is there, so the microphone is open, and one who is
// not, so the opening is still waiting.
TEST_F(GreetingThread, TheMicrophoneClosesOnEveryWayOutOfTheTurn) {
    struct Row {
        const char* way;
        std::function<void()> leave;
    };
    for (const auto& row : {
             Row{"next turn", [this] { Change({{"current_player", std::int32_t{6}}}); }},
             Row{"interval", [this] { Change({{"room_state", State(GreetingState::Interval)}}); }},
             Row{"kick", [] { RoomRPCEventReceiver::OnEventCall().Notify(32, RoomValue()); }},
             Row{"error", [this] { controller->ReturnToHomeForError(); }},
         }) {
        for (const bool performerThere : {true, false}) {
            SCOPED_TRACE(std::string(row.way) + (performerThere ? ", transmitting" : ", waiting for a performer"));
            *voice = {};
            voice->receiverPresent = performerThere;
            ServeQueue();
            Start({{"current_player", std::int32_t{MINE}}, {"room_state", Started()}});
            ASSERT_TRUE(ReachesState(MobileGreetingState::MyOrder));
            StepFrames(2);
            EXPECT_EQ(voice->transmitting, performerThere);
            // The microphone is checked right after this with no frame stepped, so it has to close
            // within the call itself.
            row.leave();
            EXPECT_FALSE(voice->transmitting);
            // The performer appears once the turn is over. Had the waiting step survived, the
            // microphone would open in the next frames.
            voice->receiverPresent = true;
            StepFrames(3);
            EXPECT_FALSE(voice->transmitting) << "the step that waited was cancelled with the turn";
            // The kick's scene has taken the visit's place already.
            if (controller) controller->Owner().Destroy();
            ZrkNetwork::DisconnectServer();
            // The error and the kick can leave a popup behind, which must not reach into the next
            // round.
            PopupDirector::Instance().DestroyAllPopup();
            StepFrames(1);
        }
    }
}

TEST_F(GreetingThread, AVoiceThatBecomesReadyAfterTheTurnNeverTransmits) {
    // The turn begins before the voice can be used, so opening the microphone has to wait and is
    // overtaken by the next turn.
    voice->initialized = false;
    const int vibrations = FakeDevice::Current().vibrations;
    ServeQueue();
    Start({{"current_player", std::int32_t{MINE}}, {"room_state", Started()}});
    ASSERT_TRUE(ReachesState(MobileGreetingState::MyOrder));
    StepFrames(3);
    Change({{"current_player", std::int32_t{6}}});
    voice->initialized = true;
    StepFrames(3);
    // Counts the starts instead of reading the current flag, so that a microphone opened for a
    // moment and closed again would show too.
    EXPECT_EQ(voice->transmitStarts, 0);
    EXPECT_EQ(FakeDevice::Current().vibrations, vibrations);
}

TEST_F(GreetingThread, AReconnectionMakesTheVoiceAgainAndTransmitsOnlyDuringTheTurn) {
    // Made before the visit, so that the controller finds a connector whose messages it can
    // follow.
    RealTimeServerConnector::Create();
    StartWaiting();
    auto* connector = RealTimeServerConnector::Instance();
    ASSERT_TRUE(connector);
    StepFrames(1);
    // Stands for a connection that has recovered. The voice is made again for the event even while
    // another fan talks, but it stays silent.
    connector->ErrorClearRequest.Notify();
    StepFrames(2);
    EXPECT_THAT(voice->requestedEvents, ElementsAre(sample::OPEN_LIVE));
    EXPECT_EQ(voice->transmitStarts, 0) << "not while another fan talks";

    int remade = 0;
    // Counts the message that announces a voice remade during the own turn; it may come only once
    // the microphone is open again.
    const auto subscription =
        GreetingAudienceController::OnRemakeInMyOrder::ReceiveGlobal([&](const auto&) { ++remade; });
    Change({{"current_player", std::int32_t{MINE}}, {"talktime", std::int32_t{60}}});
    ASSERT_EQ(controller->CurrentState(), MobileGreetingState::MyOrder);
    StepFrames(2);
    voice->receiverPresent = false;
    // Gives the room's own remaining time, 20 of 60 seconds, which the gauge has to take up after
    // the reconnection.
    Change({{"talk_remaining_time", std::int32_t{20}}, {"pausing", false}});
    connector->ErrorClearRequest.Notify();
    StepFrames(2);
    EXPECT_EQ(remade, 0) << "the new voice waits for a performer";
    voice->receiverPresent = true;
    StepFrames(2);
    // One start from the beginning of the turn and one from the remade voice.
    EXPECT_EQ(voice->transmitStarts, 2);
    EXPECT_EQ(remade, 1);
    EXPECT_NEAR(gauge->RemainingTime(), 20, 0.1) << "the gauge goes by what the room says is left";

    // A new voice that still waits when a kick comes never opens the microphone.
    voice->receiverPresent = false;
    connector->ErrorClearRequest.Notify();
    StepFrames(2);
    RoomRPCEventReceiver::OnEventCall().Notify(32, RoomValue());
    voice->receiverPresent = true;
    StepFrames(3);
    EXPECT_FALSE(voice->transmitting);
    // The remake that was cut off by the kick is not announced either.
    EXPECT_EQ(remade, 1);
}

TEST_F(GreetingThread, AVoiceThatCannotBeMadeAgainLeavesOnce) {
    RealTimeServerConnector::Create();
    StartWaiting();
    StepFrames(1);
    voice->refusesObjects = true;
    // Two requests one after the other, both of which the voice refuses. They must end in one
    // error and one way out, not two.
    RealTimeServerConnector::Instance()->ErrorClearRequest.Notify();
    RealTimeServerConnector::Instance()->ErrorClearRequest.Notify();
    Driver user("greeting-error");
    user.WaitFor("OK");
    EXPECT_TRUE(user.SeesTextContaining("通信エラーが発生しました"));
    user.Tap("OK");
    // Leaves time for a second exit to show before the scenes are counted.
    StepFrames(30);
    EXPECT_THAT(shell.scenes, ElementsAre("main alone"));
}

TEST_F(GreetingThread, NoExitGoesAfterAnotherExitOfTheVisit) {
    StartWaiting();
    // Begin succeeds for whoever comes first. The case takes that place itself, so the error and
    // the kick that follow find the visit already being left.
    ASSERT_TRUE(LiveExit::Begin()) << "another way out went first";
    controller->ReturnToHomeForError();
    RoomRPCEventReceiver::OnEventCall().Notify(32, RoomValue());
    // Long enough for a popup or scene change to appear if one had been started.
    StepSeconds(3);
    EXPECT_FALSE(PopupDirector::Instance().IsShowPopup());
    EXPECT_FALSE(FindComponent<InGameKicked2dSceneController>());
    EXPECT_THAT(shell.scenes, IsEmpty());
}

// What counts is three failures in a row. Each failed poll adds one, and a success sets the count
// back to none.
TEST_F(GreetingThread, ThreeFailedPollsInARowReturnHome) {
    ServeQueue();
    server.Fail(STATUS, 500);
    server.Fail(STATUS, 500);
    Start({});
    ASSERT_TRUE(ReachesState(MobileGreetingState::WaitingOperator));
    // Two failures and then the first success make three requests.
    ASSERT_TRUE(StepUntil([&] { return server.Requests(STATUS).size() == 3; }, 10));
    // Two more failures after the success count from the start again.
    server.Fail(STATUS, 500);
    server.Fail(STATUS, 500);
    // By the sixth request there have been four failures, but never more than two together, so the
    // error must not be on the board.
    ASSERT_TRUE(StepUntil([&] { return server.Requests(STATUS).size() == 6; }, 10));
    StepFrames(10);
    EXPECT_NE(BoardText(), ERROR_TEXT);

    for (int i = 0; i < 3; ++i) server.Fail(STATUS, 500);
    ASSERT_TRUE(StepUntil([&] { return BoardText() == ERROR_TEXT; }, 10));
    // The board shows the error first and the scene changes later. The number of polls is taken in
    // between, to show that none is made during that wait.
    const auto polls = server.Requests(STATUS).size();
    EXPECT_THAT(shell.scenes, IsEmpty());
    ASSERT_TRUE(StepUntil([&] { return !shell.scenes.empty(); }, 5));
    EXPECT_THAT(shell.scenes, ElementsAre("main alone"));
    EXPECT_EQ(server.Requests(STATUS).size(), polls) << "the polling stopped";
}

TEST_F(GreetingThread, ThreeFailedAudienceListsReturnHome) {
    for (int i = 0; i < 3; ++i) server.Fail(LIST, 500);
    Start({{"current_player", std::int32_t{MINE}}, {"room_state", Started()}});
    ASSERT_TRUE(StepUntil([&] { return BoardText() == ERROR_TEXT; }, 10));
    // Two attempts are repeated after the first failure, and no fourth is made.
    EXPECT_EQ(server.Requests(LIST).size(), 3u);
    // Without a list the visit never gets past its first state, although the room already names
    // the fan's turn.
    EXPECT_EQ(controller->CurrentState(), MobileGreetingState::Initialization);
    ASSERT_TRUE(StepUntil([&] { return !shell.scenes.empty(); }, 5));
    EXPECT_THAT(shell.scenes, ElementsAre("main alone"));
}

TEST_F(GreetingThread, TheBoardLooksLikeTheRestOfTheApp) {
    // The orientation belongs to the screen and not to the visit, so it is put back at the end of
    // the case.
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    Driver driver("greeting-states");
    auto& head = SceneObject::Create("Head");
    head.SetTag(Camera::MAIN_TAG);
    head.AddComponent<Camera>();
    // Before the board, far enough back for the whole of it.
    head.transform.SetPosition(Vec3(0, 2.75f, -3.2f));
    StartWaiting();
    StepSeconds(2.5);
    auto& label = *GreetingInfoBoard::Instance->textComponent;
    EXPECT_TRUE(driver.Sees("ただいま2人待ち\nほしのさんは\nおよそ3分で開始"));
    // Three lines of text must stay three; a higher count would mean that the label had wrapped
    // one of them.
    EXPECT_EQ(label.LineCount(), 3);
    driver.Save("waiting-my-order");
    Change({{"current_player", std::int32_t{6}}});
    StepFrames(2);
    EXPECT_TRUE(driver.Sees(FINISHED));
    EXPECT_EQ(label.LineCount(), 2) << "no word left alone on a line";
    driver.Save("already-finished");
    Screen::SetOrientation(ScreenOrientation::Portrait);
}

/// The viewing-method scene enters with no event status, so the fan has no number in the queue: every turn is past
/// hers, and the first one that the room announces ends the visit as already finished.
TEST_F(GreetingThread, AVisitWithoutAnEventStatusHasNoPlaceInTheQueueAndEndsAtTheFirstTurn) {
    // Starts before the visit, because the warning is logged as soon as the missing number is
    // asked for.
    const LogCapture log;
    ServeQueue();
    Visit(VRType::Swipe);
    // The steps of a start are taken one by one here, so that the status can be removed after the
    // visit has been set up and before the controller reads it.
    InGameOptionObject::Option()->EventStatus.reset();
    Enter({{"current_player", std::int32_t{3}},
           {"room_state", Started()},
           {"talktime", std::int32_t{60}},
           {"interval", std::int32_t{30}}});
    controller = &SceneObject::Create("GreetingAudienceController").AddComponent<GreetingAudienceController>();
    controller->Initialize(GreetingMode::SendOff, voice);
    ASSERT_TRUE(ReachesState(MobileGreetingState::WaitingMyOrder));
    // With -1 as the fan's number, turn 3 already lies behind her, so the first announced turn
    // puts the closing text on the board.
    EXPECT_EQ(controller->DataContainer().MySerialNumber(), -1);
    EXPECT_THAT(log.Lines(), testing::Contains(HasSubstr("自分の順番セットする前に値を使おうとしています")));
    EXPECT_EQ(BoardText(), FINISHED);
    EXPECT_THAT(shell.talkNoticeSeconds, IsEmpty()) << "no turn of hers to be told of";
    // Through white to the question that takes her home, never to a turn of her own.
    ASSERT_TRUE(StepUntil([] { return PopupDirector::Instance().IsShowPopup(); }, 10));
    EXPECT_EQ(controller->CurrentState(), MobileGreetingState::WaitingMyOrder);
    EXPECT_FALSE(voice->transmitting);
}

}  // namespace
}  // namespace selvik
