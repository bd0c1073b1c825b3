#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "core/master/avatar_records.h"
#include "core/popups/base_popup.h"
#include "core/sound/external_sound_util.h"
#include "live/camera/mobile_camera_rig.h"
#include "live/controls/in_game_ui_root.h"
#include "live/controls/in_game_user_control_setupper.h"
#include "live/exits/exit_scenes.h"
#include "live/greeting/greeting_audience_controller.h"
#include "live/greeting/greeting_info_board.h"
#include "live/greeting/remaining_time_ui.h"
#include "live/room/mobile_room_setupper.h"
#include "live/waiting/waiting_for_talk_order_scene.h"
#include "live/waiting/waiting_presenters.h"
#include "platform/audio/microphone.h"
#include "platform/audio/sound_source.h"
#include "platform/base/clock.h"
#include "platform/device/settings.h"
#include "platform/render/screen.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/search.h"
#include "platform/ui/box.h"
#include "platform/ui/label.h"
#include "presentation/avatar/rig/avatar_settings.h"
#include "presentation/lights/image_fader.h"
#include "presentation/scenery/scenery.h"
#include "realtime/motion/sync_motion_receiver.h"
#include "realtime/roles/role_manager.h"
#include "sample_content/output.h"
#include "sample_content/sound/sound.h"
#include "support/fake_device.h"
#include "support/fan.h"
#include "support/temp_folder.h"

namespace selvik {
namespace {

using namespace testing;
using Json = nlohmann::json;
using State = MobileGreetingState;

constexpr char TALK_TITLE[] = "LUMEN 個別トーク会";
constexpr int TALK_SLOT = sample::SlotId(sample::TALK);
constexpr char TALK_PERMISSION[] =
    "個別トーク会ではタレントと会話ができます\n端末のマイク設定でアクセスを許可して下さい";
constexpr char NOT_HEARD[] = "正しく聞き取れませんでした\nマイクの設定をお確かめください";
constexpr char TO_LIST[] = "チケット一覧に戻ります\nよろしいですか？";
/// The hand of the turn's countdown gauge.
constexpr char GAUGE[] = "Dial/Hand";
/// The fan's number in the talk's queue, so that the waiting room has places to count.
constexpr int NUMBER = 17;

/// A fan with a talk ticket who enters by taps, passes the voice check with the microphone that a WAV file stands for,
/// waits her turn, talks to the performer and goes home.
class GreetingJourney : public Test {
protected:
    GreetingJourney() {
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
        Settings::Current().microphoneFile = folder / "voice.wav";
        Speak(0.3f);
        fan.server.GiveTicket(TALK_SLOT);
        fan.server.ChangeEntry(TALK_SLOT, fmt::format(R"({{"number": {}}})", NUMBER));
        fan.server.Control("greeting", R"({"talktime": 12, "interval": 2})");
    }

    /// A steady tone; 0.3 is well above the level that the check asks for, 0 is silence.
    void Speak(float amplitude) {
        sample_content::Save(folder / "voice.wav", EncodeWav(sample_content::Tone(330, 1, amplitude, 48000, 1)));
    }
    void Queue(int current) {
        fan.server.ChangeSlot(TALK_SLOT, fmt::format(R"({{"current_number": {}, "interval": 60}})", current));
    }

    /// From the ticket list to the voice check's first question.
    void OpenCheck() {
        fan.Arrive();
        fan.Tap("所持チケット");
        fan.OpenDetail(TALK_TITLE);
        fan.Tap("入場する");
        fan.WaitFor(TALK_PERMISSION);
        fan.SaveAtRest("permission");
        fan.Tap("OK");
        fan.WaitFor("今からいくつかの簡単な質問をします\n声を出してお答えください", 10);
        fan.SaveAtRest("voice-check-intro");
        fan.Tap("OK");
        fan.WaitFor("1 / 3", 10);
        fan.SaveAtRest("voice-check");
    }
    /// Each question answered loud enough, until the enter popup offers its views.
    void PassCheck() {
        for (const char* reply : {"ありがとうございます\n次の質問です", "私も大好きです\n最後の質問です",
                                  "質問は以上になります\n視聴方法の選択をしてください"}) {
            fan.WaitFor(reply, 15);
            fan.SaveAtRest("voice-check-answer");
            fan.Tap("OK");
        }
        fan.WaitUntil("the choices", [&] { return fan.CanTap("2Dで見る"); }, 5);
        fan.SaveAtRest("enter");
    }

    static GreetingAudienceController* Greeting() { return FindComponent<GreetingAudienceController>(); }
    static bool InState(State state) { return Greeting() && Greeting()->CurrentState() == state; }
    /// Voice frames that the performer has had from the fan.
    std::int64_t Heard() {
        std::int64_t frames = 0;
        const Json heard = Json::parse(fan.server.Control("greeting_heard"));
        for (const auto& entry : heard["heard"])
            if (entry["player_id"] == player) frames += entry["frames"].get<std::int64_t>();
        return frames;
    }

    static std::string Panel() {
        const auto* presenter = FindComponent<WaitingForTalkEventPresenter>();
        return presenter ? presenter->infoText->Text() : std::string();
    }
    /// From the enter popup by the 2D view, with the content's download the first time, into the waiting room.
    void EnterWaitingRoom() {
        fan.Tap("2Dで見る");
        const auto asked = [&] { return fan.SeesTextContaining("データのダウンロードを開始します"); };
        fan.WaitUntil(
            "the download's question or the waiting room", [&] { return asked() || !Panel().empty() || Greeting(); },
            10);
        if (asked()) {
            fan.Save("download");
            fan.Tap("OK");
        }
    }
    /// Until it is the fan's turn and the performer hears her.
    RemainingTimeUI& AwaitTurn() {
        fan.Watch("the talk room", [] { return Greeting() != nullptr; }, 30);
        const auto before = Heard();
        // The operator's queue passes the six fans who are away, then it is hers.
        fan.Watch("the queue", [] { return InState(State::WaitingMyOrder); }, 30);
        fan.Watch(1);
        EXPECT_EQ(Heard(), before) << "nothing before the turn";
        EXPECT_EQ(Microphone::OpenCount(), 0) << "the microphone is off while she waits";
        fan.Watch("her turn", [] { return InState(State::MyOrder); }, 30);
        fan.Watch("the performer hears her", [&] { return Heard() > before + 20; }, 10);
        EXPECT_EQ(Microphone::OpenCount(), 1);
        auto* gauge = FindComponent<RemainingTimeUI>();
        EXPECT_TRUE(gauge && gauge->RemainingTime() > 0);
        EXPECT_TRUE(fan.Sees(GAUGE));
        return *gauge;
    }
    /// That the performer hears nothing more from now on.
    void ExpectSilence(std::string_view after) {
        fan.Watch(1);
        const auto heard = Heard();
        fan.Watch(1.5);
        EXPECT_EQ(Heard(), heard) << "nothing after " << after;
        EXPECT_EQ(Microphone::OpenCount(), 0) << "the microphone is off after " << after;
    }

    TempFolder folder;
    Fan fan{std::string("greeting/") + UnitTest::GetInstance()->current_test_info()->name()};
    std::uint32_t player = 100 + std::stoi(fan.server.Account()["id"]);
};

TEST_F(GreetingJourney, TalkFromTheTicketToTheEndAndAKickOnTheNextVisit) {
    Queue(NUMBER - 12);
    OpenCheck();
    PassCheck();
    EnterWaitingRoom();
    fan.WaitUntil("the waiting room", [&] { return Panel().find("順番まで") != std::string::npos; }, 120);
    fan.SaveAtRest("waiting-12");

    // Ten places before her turn the fan still waits; at nine she goes in.
    Queue(NUMBER - 10);
    fan.WaitUntil("ten places", [&] { return Panel().find("およそ10分") != std::string::npos; }, 10);
    fan.SaveAtRest("waiting-10");
    EXPECT_FALSE(Greeting());
    EXPECT_EQ(Heard(), 0);
    Queue(NUMBER - 9);
    fan.WaitUntil("the talk room", [] { return Greeting() != nullptr; }, 30);
    const auto* room = ZrkNetworkCore::Room();
    ASSERT_TRUE(room);
    EXPECT_EQ(room->Id, RoomId::Of(TALK_SLOT, RoomId::Kind::Live).Value());
    // The room takes a fan only as audience, and the greeting's audience is role 8.
    EXPECT_EQ(RoleManager::Instance().CurrentIndex, 8);
    fan.SaveAtRest("talk-room");
    auto& gauge = AwaitTurn();
    fan.SaveAtRest("turn");

    // The operator pauses: the gauge stands still until the talk goes on.
    fan.server.Control("greeting", R"({"paused": true})");
    fan.Watch("the pause", [&] { return gauge.IsPause(); }, 5);
    const float paused = gauge.RemainingTime();
    fan.Watch(1.5);
    EXPECT_FLOAT_EQ(gauge.RemainingTime(), paused);
    EXPECT_TRUE(InState(State::MyOrder));
    fan.SaveAtRest("paused");
    fan.server.Control("greeting", R"({"paused": false})");
    fan.Watch("the talk again", [&] { return !gauge.IsPause(); }, 5);

    // The turn ends with the talk's time, and so does her voice; the screen goes black before the way home.
    fan.Watch("the end", [] { return InState(State::Ending) || !Greeting(); }, 20);
    ExpectSilence("the turn");
    const auto* fader = InGameUserControlSetupper::CurrentFader();
    ASSERT_TRUE(fader);
    EXPECT_FLOAT_EQ(fader->OverlayColor().a, 1);
    fan.Save("ending");
    EXPECT_FALSE(fan.Sees(GAUGE)) << "the gauge goes with the turn";
    fan.WaitFor(TO_LIST, 15);
    fan.SaveAtRest("end");
    EXPECT_FALSE(fan.Sees(GAUGE));
    fan.Tap("OK");
    fan.WaitForTickets();
    fan.SaveAtRest("home");

    // The next visit skips the check that she passed, goes straight in, and is sent out by the operator.
    Queue(NUMBER - 9);
    fan.Tap("所持チケット");
    fan.OpenDetail(TALK_TITLE);
    fan.Tap("入場する");
    fan.WaitFor("今からいくつかの簡単な質問をします\n声を出してお答えください", 10);
    fan.Tap("OK");
    fan.Tap("スキップ");
    fan.WaitFor("タレントと会話できない場合があります\n本当にスキップしますか？");
    fan.SaveAtRest("skip");
    fan.Tap("OK");
    fan.WaitUntil("the choices", [&] { return fan.CanTap("2Dで見る"); }, 5);
    EnterWaitingRoom();
    AwaitTurn();
    fan.server.Control("greeting_kick", Json{{"player_id", player}}.dump());
    fan.Watch("the kick", [] { return FindComponent<InGameKicked2dSceneController>() != nullptr; }, 10);
    fan.WaitFor("通信エラーが発生しました\nチケット一覧に戻ります");
    fan.SaveAtRest("kicked");
    ExpectSilence("the kick");
}

TEST_F(GreetingJourney, SilenceFailsTheVoiceCheck) {
    Speak(0);
    OpenCheck();
    fan.WaitFor(NOT_HEARD, 15);
    fan.SaveAtRest("not-heard");
    fan.Tap("チケット詳細へ戻る");
    fan.WaitUntilGone(NOT_HEARD);
    EXPECT_TRUE(fan.CanTap("入場する"));
    EXPECT_FALSE(fan.Sees("2Dで見る"));
}

constexpr char SEND_OFF_TITLE[] = "CORVI アンコールナイト";
constexpr int SEND_OFF_SLOT = sample::SlotId(sample::SEND_OFF_LIVE);
constexpr char SEND_OFF_PERMISSION[] =
    "お見送り会ではあなたの声をタレントへ届けることができます\n端末のマイク設定でアクセスを許可して下さい";
/// After the six seeded fans and far enough back that the queue has places to count.
constexpr int SEND_OFF_NUMBER = 40;

/// A fan at the live with a send-off: the live ends, she waits on the ended board, and moves in for her send-off.
class SendOffJourney : public GreetingJourney {
protected:
    SendOffJourney() {
        fan.server.GiveTicket(SEND_OFF_SLOT);
        fan.server.ChangeEntry(SEND_OFF_SLOT, fmt::format(R"({{"number": {}}})", SEND_OFF_NUMBER));
        // A place takes 9 s, so that each of the first six turns leaves her more than five minutes to wait.
        fan.server.Control("greeting", R"({"talktime": 5, "interval": 4})");
    }

    void QueueSendOff(int current) {
        fan.server.ChangeSlot(SEND_OFF_SLOT, fmt::format(R"({{"current_number": {}, "interval": 60}})", current));
    }
    static std::string Board() {
        const auto* presenter = FindComponent<WaitingForGreetingEventPresenter>();
        return presenter ? presenter->infoText->Text() : std::string();
    }

    /// From a cold start, through the check, into the live.
    void EnterLive() {
        fan.Arrive();
        fan.Tap("所持チケット");
        fan.OpenDetail(SEND_OFF_TITLE);
        fan.Tap("入場する");
        fan.WaitFor(SEND_OFF_PERMISSION);
        fan.SaveAtRest("permission");
        fan.Tap("OK");
        fan.WaitFor("今からいくつかの簡単な質問をします\n声を出してお答えください", 10);
        fan.Tap("OK");
        PassCheck();
        fan.Tap("2Dで見る");
        const auto asked = [&] { return fan.SeesTextContaining("データのダウンロードを開始します"); };
        const auto entered = [] {
            const auto* setupper = FindComponent<MobileRoomSetupper>();
            return setupper && setupper->IsEntered() && FindComponent<InGameUIRoot>();
        };
        fan.WaitUntil("the download's question or the venue", [&] { return asked() || entered(); }, 10);
        if (asked()) {
            fan.Save("download");
            fan.Tap("OK");
        }
        fan.WaitUntil("the venue's interface", [&] { return entered() && fan.CanTap("CommentField"); }, 120);
        fan.SaveAtRest("live");
    }
    void EndLive() {
        fan.server.Control("end_live", R"({"event_id": 2})");
        // The show goes to the end of its set list, where its host puts up the ended board, and stays there: its next
        // loop would take the board down again.
        fan.server.Control("room_show", R"({"gap_ms": 600000, "at_ms": 1000000000})");
        fan.Watch("the ended board", [] { return !Board().empty(); }, 15);
    }
};

TEST_F(SendOffJourney, TheWinnerWaitsMovesInTalksAndLeavesByTheDoors) {
    QueueSendOff(SEND_OFF_NUMBER - 35);
    EnterLive();
    EndLive();
    fan.Watch("the remaining time", [] { return Board().find("お見送り会の順番までおよそ") != std::string::npos; }, 15);
    StepSeconds(1);
    fan.SaveAtRest("send-off-waiting");
    // Thirty places before, she still waits; at twenty-nine she moves in.
    QueueSendOff(SEND_OFF_NUMBER - 30);
    fan.Watch("thirty places", [] { return Board().find("およそ30分") != std::string::npos; }, 10);
    EXPECT_FALSE(Greeting());
    QueueSendOff(SEND_OFF_NUMBER - 29);
    // The clock runs at full speed only until she leaves the live's room: the send-off room's connection times out on
    // the stepped clock, and a busy machine must not run it out while the socket opens.
    fan.WaitUntil("the live's room left", [] { return !ZrkNetworkCore::Room() || Greeting(); }, 30);
    fan.WaitUntil("the send-off room", [] { return Greeting() != nullptr; }, 3);
    ASSERT_TRUE(ZrkNetworkCore::Room());
    EXPECT_EQ(ZrkNetworkCore::Room()->Id, RoomId::Of(SEND_OFF_SLOT, RoomId::Kind::SendOff).Value());
    const auto before = Heard();

    // Each other fan's turn reserves the notice for five minutes before hers, in place of the one before.
    fan.Watch("the queue", [] { return InState(State::WaitingMyOrder); }, 30);
    fan.Watch(1);
    fan.SaveAtRest("send-off-queue");
    EXPECT_EQ(Heard(), before) << "nothing before the turn";
    EXPECT_EQ(Microphone::OpenCount(), 0) << "the microphone is off while she waits";
    fan.Watch("her turn", [] { return InState(State::MyOrder); }, 30);
    fan.Watch("the performer hears her", [&] { return Heard() > before + 20; }, 10);
    fan.SaveAtRest("send-off-turn");
    EXPECT_TRUE(fan.Sees(GAUGE));

    // The end: black, her place by the doors, the good-bye, the doors open and white, then the way home.
    fan.Watch("the end", [] { return InState(State::Ending) || !Greeting(); }, 20);
    const auto doors = FindComponents<DoorOpener>();
    ASSERT_FALSE(doors.empty());
    const auto closed = doors[0]->Owner().transform.LocalRotation();
    const auto sayingGoodBye = [] {
        const auto bye = ExternalSoundUtil::GetAudioClip("goodbye_voice");
        return std::ranges::any_of(FindComponents<SoundSource>(), [&](const SoundSource* source) {
            return source->Clip() == bye && source->IsPlaying();
        });
    };
    fan.Watch("the good-bye voice", sayingGoodBye, 5);
    fan.Save("send-off-end-position");
    EXPECT_FALSE(fan.Sees(GAUGE)) << "the gauge goes with the turn";
    EXPECT_EQ(doors[0]->Owner().transform.LocalRotation(), closed) << "the doors open after the good-bye";
    ExpectSilence("the turn");
    fan.Save("send-off-doors");
    fan.WaitFor(TO_LIST, 15);
    EXPECT_NE(doors[0]->Owner().transform.LocalRotation(), closed) << "the doors open";
    fan.SaveAtRest("send-off-over");
    EXPECT_FALSE(fan.Sees(GAUGE));
    fan.Tap("OK");
    fan.WaitForTickets();
    // The reservation of the last turn before hers came due.
    EXPECT_THAT(
        FakeDevice::Current().notifications,
        ElementsAre(Notification{"まもなくあなたの順番です", "『CORVI アンコールナイト』まもなくあなたの順番です"}));
}

/// The live plays to the end of its set list, which opens its send-off, and the fan, whose turn is near, moves from the
/// live's room into the send-off's within the one visit.
class LiveIntoSendOffJourney : public SendOffJourney {
protected:
    /// The window as the live had it, and each of those boards and elements wholly on it. At rest, once the black of
    /// the scene change has gone.
    void SaveWhole(std::string_view name, std::initializer_list<const Label* (*)()> boards,
                   std::initializer_list<std::string_view> elements, bool performers = false, bool atRest = false) {
        if (atRest) {
            fan.SaveAtRest(name);
        } else {
            fan.Save(name);
        }
        EXPECT_FALSE(Screen::IsFullScreen()) << name;
        EXPECT_EQ(Screen::Size(), window) << name;
        const Rect screen{{0, 0}, Screen::Size()};
        for (const auto board : boards) {
            const Label* label = board();
            ASSERT_TRUE(label) << name;
            EXPECT_TRUE(screen.Contains(label->Owner().GetComponent<Box>()->ScreenRect()))
                << name << ": " << label->Text();
        }
        for (const auto element : elements) {
            const auto* found = fan.Find(element);
            ASSERT_TRUE(found) << name << ": " << element;
            EXPECT_TRUE(screen.Contains(found->GetComponent<Box>()->ScreenRect())) << name << ": " << element;
        }
        if (!performers) return;
        const auto& eye = MobileCameraRig::Instance->CameraComponent();
        const auto stage = FindComponents<SyncMotionReceiver>();
        EXPECT_EQ(stage.size(), AvatarCostume::Records().size()) << name;
        for (const auto* performer : stage) {
            const auto* head = performer->Owner().GetComponent<AvatarSettings>()->GetBoneTransform(HumanBone::Head);
            ASSERT_TRUE(head) << name;
            const Vec3 onScreen = eye.WorldToScreenPoint(head->transform.Position());
            EXPECT_TRUE(onScreen.z > 0 && screen.Contains(Vec2(onScreen))) << name << ": " << performer->Owner().Name();
        }
    }
    static const Label* WaitingBoard() {
        const auto* presenter = FindComponent<WaitingForGreetingEventPresenter>();
        return presenter ? presenter->infoText.Get() : nullptr;
    }
    static const Label* GreetingBoard() {
        return GreetingInfoBoard::Instance ? GreetingInfoBoard::Instance->textComponent.Get() : nullptr;
    }

    Vec2 window{0};
};

TEST_F(LiveIntoSendOffJourney, KeepsTheWindowWholeFromTheLiveToTheTicketList) {
    // The number that a fan who buys the ticket gets, right after the six seeded fans.
    fan.server.ChangeEntry(SEND_OFF_SLOT, R"({"number": 7})");
    EnterLive();
    window = Screen::Size();
    // The last seconds of the finale, so that the set list ends as it does for a fan who watched the whole live.
    fan.server.Control("room_show", R"({"gap_ms": 600000, "at_ms": 84000})");
    fan.Watch("the ended board", [] { return WaitingBoard() && !WaitingBoard()->Text().empty(); }, 30);
    SaveWhole("live-ended", {WaitingBoard}, {"MenuButton"});
    fan.WaitUntil("the live's room left", [] { return !ZrkNetworkCore::Room() || Greeting(); }, 30);
    fan.WaitUntil("the send-off room", [] { return Greeting() != nullptr; }, 3);
    fan.Watch("the send-off's board", [] { return GreetingBoard() && !GreetingBoard()->Text().empty(); }, 10);
    SaveWhole("send-off", {GreetingBoard}, {"MenuButton"}, false, true);

    fan.Watch("her turn", [] { return InState(State::MyOrder); }, 30);
    fan.Watch("the performer hears her", [&] { return Heard() > 20; }, 10);
    SaveWhole("send-off-turn", {}, {}, true);
    fan.Watch("the end", [] { return InState(State::Ending) || !Greeting(); }, 20);
    const auto doors = FindComponents<DoorOpener>();
    ASSERT_FALSE(doors.empty());
    const auto closed = doors[0]->Owner().transform.LocalRotation();
    fan.Watch("the doors", [&] { return doors[0]->Owner().transform.LocalRotation() != closed; }, 10);
    SaveWhole("send-off-doors", {}, {});
    fan.WaitFor(TO_LIST, 15);
    StepSeconds(BasePopup::ANIM_DURATION * 2);
    SaveWhole("send-off-over", {}, {"OK"});
    EXPECT_TRUE(fan.CanTap("OK"));
    fan.Tap("OK");
    fan.WaitForTickets();
    fan.SaveAtRest("home");
}

TEST_F(SendOffJourney, ALoserOfTheDrawIsThankedAndStays) {
    fan.server.ChangeEntry(SEND_OFF_SLOT, R"({"wins_sendoff": 0})");
    EnterLive();
    EndLive();
    fan.Watch(
        "the lost draw", [] { return Board() == "残念ながらお見送り会落選です\nご来場ありがとうございました"; }, 15);
    StepSeconds(1);
    fan.SaveAtRest("lost-draw");
    fan.Watch(4);
    EXPECT_FALSE(Greeting());
    EXPECT_TRUE(FindComponent<InGameUIRoot>());
}

TEST_F(SendOffJourney, ThreeFailedPollsLeadHome) {
    QueueSendOff(SEND_OFF_NUMBER - 35);
    EnterLive();
    EndLive();
    fan.server.Fail({"/v1/event/get_event_status", DevServer::ALWAYS}, 500);
    fan.WaitFor("通信エラーが発生しました\nチケット一覧に戻ります", 20);
    fan.SaveAtRest("polls-failed");
    fan.server.ClearFaults();
    fan.WaitUntil("the ticket list", [&] { return fan.CanTap("所持チケット"); }, 30);
    fan.WaitForTickets();
    fan.SaveAtRest("home");
}

}  // namespace
}  // namespace selvik
