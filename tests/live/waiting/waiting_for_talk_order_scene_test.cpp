/*
 * Drives the talk's waiting room from its scene change to one of its ends: the hand-over to the
 * event scene, the ended text, or the way home after an error. Enter builds the visit and loads
 * the room, whose controller then polls the event status while the tests change the service's
 * queue, message or start. The panel's text shows how each reply was read, and `handedOver` or
 * `shell.scenes` shows where the fan was sent. The fan holds number 20 throughout, so the room
 * waits at ten places before the turn and hands over at nine. The last tests swap the fixture's
 * bare title for a sample one, to see the panel in a full venue and to follow the music.
 */
#include "live/waiting/waiting_for_talk_order_scene.h"

#include "core/scenes/scene_manager.h"
#include "core/sound/sound_manager.h"
#include "core/time/server_time.h"
#include "live/exits/live_exit.h"
#include "support/log_capture.h"
#include "support/sample_venue.h"
#include "timeline/event_scene/live_scene_controller.h"
#include "waiting_room_fixture.h"

namespace selvik {
namespace {

using namespace testing;

constexpr int SLOT = sample::SlotId(sample::TALK);
constexpr char ERROR_TEXT[] = "通信エラーが発生しました\nチケット一覧に戻ります";

/// The talk's waiting room, entered as the event entry enters it, and its panel.
class TalkWaitingThread : public WaitingRoomThread {
protected:
    explicit TalkWaitingThread(Records records = {}) : WaitingRoomThread(records) {}

    // The title is taken from the visit before the scene changes, since the expected texts below
    // are built from it. The service needs its queue set beforehand, as VisitOf reads the room
    // from the status.
    void Enter() {
        visit = VisitOf(sample::TALK, SLOT, 201, BOOTH);
        title = dynamic_cast<const EventStatus&>(*visit->EventStatus).Event->Title;
        SelvikSceneManager::Instance().ChangeScene<WaitingForTalkOrderSceneController>(LiveSceneParam{visit}, true);
        ASSERT_TRUE(StepUntil([] { return FindComponent<WaitingForTalkEventPresenter>() != nullptr; }, 5));
    }
    // Empty while no presenter exists, as during loading or after a hand-over has replaced the
    // room, so it can be called on any frame.
    static std::string PanelText() {
        const auto* presenter = FindComponent<WaitingForTalkEventPresenter>();
        return presenter ? presenter->infoText->Text() : "";
    }
    /// Steps until the panel shows `text`, over as many polls as that takes.
    void ExpectPanel(const std::string& text, double seconds = 10) {
        EXPECT_TRUE(StepUntil([&] { return PanelText() == text; }, seconds)) << "it shows: " << PanelText();
    }
    // Works out the wording itself instead of calling WaitingTexts: 14 gives "およそ14分", while 0 and
    // 1 give "1分未満".
    std::string RemainText(int minutes) const {
        return fmt::format("{}\n順番まで{}\n\nしばらくお待ちください", title,
                           minutes < 2 ? "1分未満" : fmt::format("およそ{}分", minutes));
    }
    // The place is written as 20, so it fits only tests that queue the fan with that number. The
    // event must have a start time, or `value()` throws.
    std::string PleaseWaitText() const {
        const auto& event = *dynamic_cast<const EventStatus&>(*visit->EventStatus).Event;
        return fmt::format("{}\n{} 開始\nあなたの順番は20番です\nしばらくお待ちください", title,
                           DateTimeExtension::LocalHourAndMinute(event.StartTime.value()));
    }
    void WaitForHandOver() {
        ASSERT_TRUE(StepUntil([] { return handedOver.has_value(); }, 10)) << "it shows: " << PanelText();
    }

    std::shared_ptr<InGameOption> visit;
    std::string title;
};

TEST_F(TalkWaitingThread, CountsDownTheTurnAndHandsOverNinePlacesBefore) {
    Queue(SLOT, 20, 6, 60);
    Enter();
    // 14 places of 60 s each.
    ExpectPanel(RemainText(14));
    // The visit names scene 1, the booth, which is the active scene; the interface's scene is
    // loaded beside it.
    EXPECT_EQ(Scenes::Active().Name(), "Booth");
    EXPECT_TRUE(Scenes::Find("InGameMobile"));
    Driver("live/talk-waiting-room/bare-venue").Save("remaining");

    // 20 - 10 = 10 places at 60 s each, so ten minutes are shown.
    server.ChangeSlot(SLOT, R"({"current_number": 10})");
    ExpectPanel(RemainText(10));
    EXPECT_FALSE(handedOver) << "ten places before, the fan still waits";
    // 20 - 11 = 9 places, the first that hands over.
    server.ChangeSlot(SLOT, R"({"current_number": 11})");
    WaitForHandOver();

    // The talk row for content 201 names scene 1, the booth, for waiting; the live row names scene
    // 2, the lounge, for the talk itself.
    EXPECT_EQ(handedOver->venue, "Lounge") << "the live record's venue";
    EXPECT_EQ(handedOver->role, IndexOf(typeid(RoleGreetingAudience)));
    const auto& option = *handedOver->option;
    EXPECT_EQ(option.EventID, sample::TALK);
    // Unlike a send-off, a talk keeps its slot in the options, and its room name is made with the
    // live kind.
    EXPECT_EQ(option.EventScheduleID, SLOT);
    EXPECT_EQ(option.ContentCode, 201) << "the promotional videos, phrases and stamps are found by it";
    EXPECT_FALSE(option.SetList);
    EXPECT_EQ(option.DefaultPosition, Vec3(0));
    EXPECT_EQ(option.VRType, VRType::Swipe);
    EXPECT_EQ(option.JoinRoomName, std::to_string(RoomId::Of(SLOT, RoomId::Kind::Live).Value()));
    EXPECT_EQ(option.PlayerID, visit->PlayerID);
    // The pointer form of the cast gives null for another type of status, which the assertion
    // catches before the number is read.
    const auto* status = dynamic_cast<const EventStatus*>(option.EventStatus.get());
    ASSERT_TRUE(status && status->TalkStatus);
    EXPECT_EQ(status->TalkStatus->CurrentNumber, 11) << "the status of the poll that found the turn near";
    EXPECT_FALSE(FindComponent<WaitingForTalkOrderSceneController>()) << "every scene of the room was replaced";
}

TEST_F(TalkWaitingThread, BeforeTheStartShowsThePlaceWhateverTheQueueUnlessInADebugRoom) {
    // Moved before Enter, so the visit already carries the start time that PleaseWaitText prints.
    server.ChangeEvent(sample::TALK, R"({"start_time": 3600})");
    // Only one place before the turn: the queue alone would hand over, so the start time must be
    // what holds the fan.
    Queue(SLOT, 20, 19);
    Enter();
    ExpectPanel(PleaseWaitText());
    const int polls = Polls();
    // Two further polls show that the text is stable and not just the first reply's.
    ASSERT_TRUE(StepUntil([&] { return Polls() >= polls + 2; }, 10));
    EXPECT_EQ(PanelText(), PleaseWaitText());
    EXPECT_FALSE(handedOver);

    // A test room counts as started.
    server.ChangeSlot(SLOT, R"({"debug_room": 1})");
    WaitForHandOver();
}

TEST_F(TalkWaitingThread, ShowsTheServersMessageInPlaceOfTheOrderCheck) {
    // 20 - 11 = 9 places, near enough to hand over as soon as the message is cleared.
    Queue(SLOT, 20, 11);
    server.ChangeSlot(SLOT, R"({"message": "ただいま<size=60>準備中</size>です"})");
    Enter();
    ExpectPanel("ただいま<size=60>準備中</size>です");
    // The panel has to treat the text as markup, or the size tags in the message would be shown as
    // letters.
    EXPECT_TRUE(FindComponent<WaitingForTalkEventPresenter>()->infoText->IsMarkup());
    const int polls = Polls();
    ASSERT_TRUE(StepUntil([&] { return Polls() >= polls + 2; }, 10));
    EXPECT_FALSE(handedOver) << "the turn is near, but the message holds the room";

    server.ChangeSlot(SLOT, R"({"message": ""})");
    WaitForHandOver();
}

TEST_F(TalkWaitingThread, KeepsTheEndedTextOnceTheTurnHasPassed) {
    // 21 is being served and the fan holds 20, so the turn is already over at the first poll.
    Queue(SLOT, 20, 21);
    Enter();
    ExpectPanel("イベントは終了いたしました\nまたのご来場をお待ちしております");
    const int polls = Polls();
    StepSeconds(10);
    EXPECT_EQ(Polls(), polls) << "the waiting has ended";
    // Ten seconds have passed, well over the 3 s after which the error text leads home; the ended
    // text leads nowhere.
    EXPECT_THAT(shell.scenes, IsEmpty());
}

/// The counter starts again with every success; three failures in a row lead home.
TEST_F(TalkWaitingThread, LeadsHomeAfterThreeFailedPollsInARowOnly) {
    Queue(SLOT, 20, 6, 60);
    Enter();
    ExpectPanel(RemainText(14));
    for (int round = 0; round < 2; ++round) {
        const int polls = Polls();
        // Failures first, then the new number, so that the text can change only after both
        // failures are used up. Round 0 serves 7 and shows 13 minutes, round 1 serves 8 and shows
        // 12.
        server.Fail({STATUS_PATH, 2}, 500);
        server.ChangeSlot(SLOT, fmt::format(R"({{"current_number": {}}})", 7 + round));
        ExpectPanel(RemainText(13 - round), 15);
        EXPECT_GE(Polls(), polls + 3);
    }
    EXPECT_THAT(shell.scenes, IsEmpty());

    server.Fail({STATUS_PATH, 3}, 500);
    ExpectPanel(ERROR_TEXT, 15);
    EXPECT_THAT(shell.scenes, IsEmpty()) << "the text stays for 3 s";
    ASSERT_TRUE(StepUntil([&] { return !shell.scenes.empty(); }, 5));
    EXPECT_THAT(shell.scenes, ElementsAre("main alone"));
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    EXPECT_FALSE(handedOver);
}

TEST_F(TalkWaitingThread, StaysWhenAnotherWayOutHasBegun) {
    Queue(SLOT, 20, 6, 60);
    Enter();
    ExpectPanel(RemainText(14));
    ASSERT_TRUE(LiveExit::Begin()) << "as the back key's confirmation does";
    // Counted first: a poll already on its way may bring the near turn and be the last.
    const int polls = Polls();
    // 20 - 15 = 5 places, which would hand over if the exit had not begun.
    server.ChangeSlot(SLOT, R"({"current_number": 15})");
    ASSERT_TRUE(StepUntil([&] { return Polls() > polls; }, 10));
    StepSeconds(5);
    EXPECT_FALSE(handedOver);
    EXPECT_FALSE(FindComponent<LiveSceneController>());
}

// The live table loses its row for 201 but keeps the one for 102. The waiting venue comes from the
// scene table, so the room still opens and fails only when the turn is near.
class TalkWithoutLiveRecordThread : public TalkWaitingThread {
protected:
    TalkWithoutLiveRecordThread() : TalkWaitingThread({.live = false}) {}
};

/// With no venue to go to, the fan is led home rather than into an event scene without one.
TEST_F(TalkWithoutLiveRecordThread, LeadsHomeWithTheErrorText) {
    // Made before the room is entered, so that it catches the line logged when the live record is
    // not found.
    const LogCapture log;
    Queue(SLOT, 20, 15);
    Enter();
    ExpectPanel(ERROR_TEXT);
    EXPECT_THAT(log.Lines(),
                Contains(HasSubstr("ライブが見つかりません.ContentCode:201またはcsvが正しいか確認してください.")));
    ASSERT_TRUE(StepUntil([&] { return !shell.scenes.empty(); }, 5));
    EXPECT_THAT(shell.scenes, ElementsAre("main alone"));
    EXPECT_FALSE(FindComponent<LiveSceneController>());
}

/// The sample title's lounge, with its crowd, as a fan who waits for the talk sees it.
TEST_F(TalkWaitingThread, ShowsThePanelOverTheSampleVenue) {
    // The sample title must be in place before VisitOf, which looks scene 1 up in the installed
    // records.
    InstallSampleContent("Lumen");
    // With nobody served yet the panel shows the place and the start, not the remaining minutes.
    Queue(SLOT, 20, 0);
    visit = VisitOf(sample::TALK, SLOT, 201, 1);
    title = dynamic_cast<const EventStatus&>(*visit->EventStatus).Event->Title;
    SelvikSceneManager::Instance().ChangeScene<WaitingForTalkOrderSceneController>(LiveSceneParam{visit}, true);
    ExpectPanel(PleaseWaitText(), 20);
    EXPECT_EQ(Scenes::Active().Name(), SampleVenueName("Lumen"));
    StepSeconds(1);
    Driver("live/talk-waiting-room/sample-venue").Save("please-wait");
}

/// The title's entering music plays while the fan waits; it plays on into the talk, and fades when the room goes
/// any other way.
TEST_F(TalkWaitingThread, PlaysTheWaitingMusicOnIntoTheTalkOnly) {
    InstallSampleContent("Lumen");
    SoundManager::Instance().Initialize("EmbeddedSound/SoundData");
    // Held across both visits, since the source belongs to the sound manager and not to the room.
    const Ref<SoundSource> bgm = SoundManager::Instance().Owner().Find("BGM")->GetComponent<SoundSource>();
    // A source can go on playing at no volume, so a faded one counts as silent below 0.01.
    const auto musicPlays = [&bgm] { return bgm && bgm->Clip() && bgm->IsPlaying() && bgm->Volume() > 0.01f; };
    const auto enter = [&] {
        visit = VisitOf(sample::TALK, SLOT, 201, 1);
        title = dynamic_cast<const EventStatus&>(*visit->EventStatus).Event->Title;
        SelvikSceneManager::Instance().ChangeScene<WaitingForTalkOrderSceneController>(LiveSceneParam{visit}, true);
        EXPECT_TRUE(StepUntil(musicPlays, 20));
        ExpectPanel(PleaseWaitText());
    };

    Queue(SLOT, 20, 0);
    enter();
    // Destroying the controller stands for leaving the room other than by the hand-over.
    FindComponent<WaitingForTalkOrderSceneController>()->Owner().Destroy();
    StepSeconds(2);
    EXPECT_FALSE(musicPlays()) << "faded with the room";

    enter();
    // 9 places before the turn, so this second visit ends in the talk.
    server.ChangeSlot(SLOT, R"({"current_number": 11})");
    WaitForHandOver();
    // The same two seconds in which the music faded above, so a wrong fade would be over by now.
    StepSeconds(2);
    EXPECT_TRUE(musicPlays()) << "it plays on into the talk";
}

TEST(WaitingTexts, SayLessThanAMinuteBelowTwo) {
    struct Row {
        int minutes;
        const char* text;
    };
    // The rows stand on both sides of the limit: 1 is the last value without a number and 2 the
    // first with one.
    for (const auto& row : {Row{0, "1分未満"}, Row{1, "1分未満"}, Row{2, "およそ2分"}, Row{14, "およそ14分"}})
        EXPECT_EQ(WaitingTexts::RemainMinutes(row.minutes), row.text) << row.minutes;
}

}  // namespace
}  // namespace selvik
