#include <gmock/gmock.h>

#include "core/master/avatar_records.h"
#include "core/popups/base_popup.h"
#include "core/visit/in_game_option.h"
#include "live/camera/mobile_camera_rig.h"
#include "live/comments/live_comment_input_ui.h"
#include "live/comments/live_comment_log_node_data.h"
#include "live/controls/in_game_ui_root.h"
#include "live/exits/leave_user_controller.h"
#include "live/gifts/live_gift_ranking_node.h"
#include "live/hearts/heart_count_cache.h"
#include "live/penlight/penlight_elements.h"
#include "live/room/mobile_room_setupper.h"
#include "live/room_status/mobile_layer_mask_define.h"
#include "live/room_status/promotional_video_presenter.h"
#include "live/room_status/room_status_controller.h"
#include "platform/base/clock.h"
#include "platform/render/screen.h"
#include "platform/render/view/camera.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/search.h"
#include "platform/ui/box.h"
#include "realtime/crowd/audience_manager.h"
#include "realtime/errors/in_game_error_dialog_manager.h"
#include "realtime/motion/sync_motion_receiver.h"
#include "support/fan.h"
#include "support/speakers.h"

namespace selvik {
namespace {

using namespace testing;

constexpr char OPEN_LIVE[] = "CORVI 1st LIVE「星降る夜に」";
constexpr char TCP_LIVE[] = "LUMEN 月あかりトークライブ";
constexpr char FIELD_HINT[] = "コメントを入力（48文字まで）";
constexpr char THANK_YOU[] = "ご来場ありがとうございました";

/// A fan who signs in by taps, enters the live that her ticket is for, watches, joins in with everything the
/// interface offers, lives through the operators' levers and a short cut, and leaves.
class LiveJourney : public Test {
protected:
    LiveJourney() { Screen::SetOrientation(ScreenOrientation::LandscapeLeft); }

    /// From the registry's first screen to the main scene.
    void LogIn() {
        fan.Start();
        fan.Tap("ログイン");
        fan.WaitFor("おかえりなさい");
        Fill("Mail", sample::EMAIL);
        Fill("Password", DevServer::PASSWORD);
        fan.SaveAtRest("login");
        fan.Tap("ログインする");
        fan.WaitForTickets();
    }
    void Fill(std::string_view field, std::string_view text) {
        fan.Tap(field);
        fan.PressKey(Key::SelectAll);
        fan.Type(text);
    }

    static InGameUIRoot* Interface() { return FindComponent<InGameUIRoot>(); }
    static std::vector<SyncMotionReceiver*> Performers() { return FindComponents<SyncMotionReceiver>(); }
    static CommentCacheData& Log() { return *CommentCache::Data(); }
    static bool Logged(const std::function<bool(const LiveCommentLogNodeData&)>& row) {
        return CommentCache::Instance &&
               std::ranges::any_of(Log().list, [&](const auto& entry) { return row(*entry); });
    }
    static bool OwnRow(const LiveCommentLogNodeData& row) { return row.UserUuid == sample::SELVIK_ID; }

    /// Keeps the show in the ballad, where the viewer has her own seat and the host pulls no lever of its own: the
    /// opening takes the viewer's camera for a while, and the end of the show sets the levers.
    void HoldShow() { fan.server.Control("room_show", R"({"at_ms": 38000})"); }
    void SetRoom(const std::string& parameters) {
        fan.server.Control("room_params", fmt::format(R"({{"parameters": {}}})", parameters));
    }

    static std::vector<Quat> Pose() {
        std::vector<Quat> pose;
        for (auto* performer : Performers())
            for (const auto bone :
                 {HumanBone::Spine, HumanBone::Head, HumanBone::LeftUpperArm, HumanBone::RightUpperArm})
                if (auto* found = performer->Owner().GetComponent<AvatarSettings>()->GetBoneTransform(bone))
                    pose.push_back(found->transform.LocalRotation());
        return pose;
    }

    /// The performers dance and sing, the crowd holds up its penlights and the other fans' comments come in.
    void ExpectShow() {
        fan.Watch("the performers", [] { return Performers().size() == AvatarCostume::Records().size(); }, 15);
        HoldShow();
        const auto before = Pose();
        fan.Watch(0.4);
        EXPECT_NE(Pose(), before) << "the performers dance";
        {
            Speakers speakers;
            EXPECT_GT(speakers.Listen([&] { fan.Watch(0.5); }).Peak(), 0.02f) << "the song";
        }
        fan.Watch("the crowd", [] { return FindComponent<AudienceManager>() != nullptr; }, 10);
        fan.Watch(
            "other fans' comments",
            [] {
                return Logged([](const auto& row) {
                    return row.CommentTypeProp == LiveCommentLogNodeData::CommentType::Normal && !OwnRow(row);
                });
            },
            12);
        fan.SaveAtRest("show");
    }

    /// A typed comment, a fixed phrase and a stamp, each once in the log as the fan's own.
    void SendComments(int visit) {
        const std::string typed = fmt::format("楽しい！{}回目", visit);
        fan.Tap("CommentField");
        fan.Type(typed);
        fan.Save("typing");
        fan.Tap("SendButton");
        fan.Watch(
            "the comment", [&] { return Logged([&](const auto& row) { return OwnRow(row) && row.Comment == typed; }); },
            5);
        fan.WaitUntil("the comment in the log", [&] { return fan.Sees(typed); });
        fan.Save("comment-sent");
        // The bar waits out its cool time before the next.
        StepSeconds(LiveCommentInputUI::coolTimeDuration + 0.2);
        // The phrases show under the bar at first, and the toggle brings the stamps.
        const auto ownCount = [] {
            return std::ranges::count_if(Log().list, [](const auto& row) { return OwnRow(*row); });
        };
        auto before = ownCount();
        fan.Tap("FixedPhraseButton");
        fan.Watch("the phrase", [&] { return ownCount() > before; }, 5);
        StepSeconds(LiveCommentInputUI::coolTimeDuration + 0.2);
        fan.Tap("ToggleButton");
        StepSeconds(0.5);
        fan.Save("stamps");
        before = ownCount();
        fan.Tap("StampButton");
        fan.Watch("the stamp", [&] { return ownCount() > before; }, 5);
        EXPECT_EQ(Log().list.back()->CommentTypeProp, LiveCommentLogNodeData::CommentType::Stamp);
        fan.SaveAtRest("stamp-sent");
        EXPECT_EQ(
            std::ranges::count_if(Log().list, [&](const auto& row) { return OwnRow(*row) && row->Comment == typed; }),
            1);
    }

    /// Taps on the heart: one call with the count, and the total rising on screen.
    void SendHearts() {
        // One tap first, to learn when the button's timer sends, so that the five fall between two of its calls.
        fan.server.ClearRequests();
        fan.Tap("HeartButton");
        fan.Watch("the first call", [&] { return !fan.server.Requests("/v1/interaction/create_heart").empty(); }, 8);
        fan.server.ClearRequests();
        const int totalBefore = HeartCountCache::Data()->GetTotalHeartCount();
        for (int tap = 0; tap < 5; ++tap) fan.Tap("HeartButton");
        fan.Save("hearts");
        fan.Watch("the hearts' call", [&] { return !fan.server.Requests("/v1/interaction/create_heart").empty(); }, 8);
        const auto calls = fan.server.Requests("/v1/interaction/create_heart");
        ASSERT_THAT(calls, SizeIs(1));
        EXPECT_THAT(calls[0].body, HasSubstr(R"("quantity":5)"));
        fan.Watch("the total", [&] { return HeartCountCache::Data()->GetTotalHeartCount() >= totalBefore + 5; }, 5);
        fan.SaveAtRest("hearts-total");
    }

    /// A colour from the palette, reported to the service.
    void ChangePenlight() {
        fan.server.ClearRequests();
        const auto buttons = FindComponents<PenlightChangeButton>();
        ASSERT_GE(buttons.size(), 3u);
        fan.TapAt(buttons[2]->Owner().GetComponent<Box>()->VisibleScreenRect().Center());
        fan.Watch("the report", [&] { return !fan.server.Requests("/v1/event/set_audience_params").empty(); }, 8);
        EXPECT_THAT(fan.server.Requests("/v1/event/set_audience_params").at(0).body, HasSubstr(R"("penlight":3)"));
        fan.SaveAtRest("penlight");
    }

    /// A gift of the largest price, which puts the fan first in the ranking.
    void SendGift(int visit) {
        const int coins = fan.server.Coins();
        fan.Tap("GiftButton");
        fan.WaitFor("所持COIN");
        fan.SaveAtRest("gift-prices");
        fan.Tap("Price2");
        fan.WaitFor("送信する");
        fan.Tap("Field");
        fan.Type(fmt::format("いつも応援しています{}", visit));
        fan.SaveAtRest("gift-comment");
        fan.Tap("送信する");
        fan.Watch(
            "the gift",
            [] {
                return Logged([](const auto& row) {
                    return OwnRow(row) && row.CommentTypeProp == LiveCommentLogNodeData::CommentType::Gift;
                });
            },
            8);
        EXPECT_LT(fan.server.Coins(), coins);
        fan.Watch(
            "the fan in the ranking",
            [] {
                return std::ranges::any_of(FindComponents<LiveGiftRankingNode>(), [](const LiveGiftRankingNode* node) {
                    return node->Owner().Find("Mine")->IsActive();
                });
            },
            8);
        StepSeconds(1.2);
        fan.SaveAtRest("gift-ranking");
    }

    /// Each of the operators' levers, and back.
    void PullLevers() {
        // A jump of the show sets the levers in force at that moment again, so it comes first, once.
        HoldShow();
        fan.Watch(1);
        const struct {
            const char* parameters;
            const char* shows;
        } boards[] = {
            // The live has no send-off, so the ended board says goodbye for the whole event.
            {R"({"iil": 1})", "イベントは終了しました\nご来場ありがとうございました"},
            {R"({"iil": 2})", "ただいまライブを一時中断しております"},
            {R"({"iil": 3})", "誠に恐れ入りますが、ライブを中止いたしました"},
            {R"({"iil": 4, "ifm": "まもなく第二部がはじまります"})", "まもなく第二部がはじまります"},
        };
        for (const auto& board : boards) {
            SCOPED_TRACE(board.parameters);
            SetRoom(board.parameters);
            fan.Watch(board.shows, [&] { return fan.SeesTextContaining(board.shows); }, 5);
            StepSeconds(1);
            fan.Save(fmt::format("board-{}", board.parameters[8]));
        }
        SetRoom(R"({"iil": 0})");
        fan.Watch("no board", [&] {
            return std::ranges::none_of(boards, [&](const auto& board) { return fan.SeesTextContaining(board.shows); });
        });

        auto* camera = Camera::Main();
        const auto mask = camera->cullingMask;
        SetRoom(R"({"dm": true})");
        fan.Watch("the dark", [&] {
            return camera->cullingMask == (MobileLayerMaskDefine::MaskUI | MobileLayerMaskDefine::MaskIgnoreDarkMode);
        });
        fan.Save("dark");
        SetRoom(R"({"dm": false})");
        fan.Watch("the light", [&] { return camera->cullingMask == mask; });

        auto& status = *FindComponent<RoomStatusController>();
        SetRoom(R"({"bgm": "lobby_loop"})");
        fan.Watch("the music", [&] { return status.BgmSource() && status.BgmSource()->IsPlaying(); });
        SetRoom(R"({"bgm": ""})");

        SetRoom(R"({"playpv": true})");
        fan.Watch("the promotional videos", [] {
            const auto presenters = FindComponents<PromotionalVideoPresenter>();
            return !presenters.empty() && std::ranges::any_of(presenters, &PromotionalVideoPresenter::IsPlaying);
        });
        fan.Watch(1);
        fan.SaveAtRest("promotional-video");
        SetRoom(R"({"playpv": false})");

        SetRoom(R"({"disable_user_ui": true})");
        fan.Watch("the lock", [&] { return fan.Sees(THANK_YOU) && !fan.CanTap("SendButton"); });
        EXPECT_FALSE(fan.CanTap("GiftButton"));
        fan.Save("locked");
        SetRoom(R"({"disable_user_ui": false})");
        fan.Watch("the bar again", [&] { return fan.Sees(FIELD_HINT) && fan.CanTap("GiftButton"); });
    }

    /// A short cut of the room's link, and the fan back in the show.
    void RideOutCut() {
        fan.server.Control("room_cut");
        const auto dialog = [] {
            auto* manager = FindComponent<InGameErrorDialogManager>();
            return manager ? manager->CurrentUI() : nullptr;
        };
        fan.Watch("the reconnecting dialog", [&] { return dialog() != nullptr; });
        fan.Save("reconnecting");
        fan.Watch("the reconnect", [&] { return ZrkNetworkCore::Room() && !dialog(); }, 15);
        fan.Watch("the performers again", [] { return Performers().size() == AvatarCostume::Records().size(); }, 10);
        HoldShow();
        const auto before = Pose();
        fan.Watch(0.4);
        EXPECT_NE(Pose(), before);
        fan.SaveAtRest("reconnected");
    }

    /// Through the menu: the confirmation, then the main scene.
    void LeaveByMenu() {
        fan.Tap("MenuButton");
        StepSeconds(0.6);
        fan.Save("menu");
        fan.Tap("退出する");
        fan.WaitUntil("the confirmation", [&] { return fan.CanTap("キャンセル"); });
        StepSeconds(BasePopup::ANIM_DURATION * 2);
        fan.Save("leave-confirmation");
        fan.Tap("OK");
        fan.Watch("the ticket list", [&] { return fan.CanTap("所持チケット"); }, 30);
        EXPECT_FALSE(Interface());
        fan.WaitForTickets();
        fan.SaveAtRest("home");
    }

    /// The operators ask the audience to leave: five seconds' notice, then the main scene.
    void LeaveOnRequest() {
        SetRoom(R"({"leave_user": true})");
        fan.Watch("the notice", [&] { return fan.SeesTextContaining("まもなく会場から退出します"); }, 5);
        StepSeconds(BasePopup::ANIM_DURATION * 2);
        fan.Save("leave-countdown");
        // The room keeps the request for whoever comes next; the countdown under way goes on.
        SetRoom(R"({"leave_user": false})");
        StepSeconds(3);
        EXPECT_TRUE(Interface()) << "still counting down";
        fan.Watch("the ticket list", [&] { return fan.CanTap("所持チケット"); }, 30);
        EXPECT_FALSE(Interface());
        fan.WaitForTickets();
        fan.SaveAtRest("home-on-request");
    }

    void Visit(const std::string& title, int visit) {
        SCOPED_TRACE(visit);
        fan.EnterLiveByTaps(title);
        ASSERT_TRUE(fan.Sees(FIELD_HINT));
        ExpectShow();
        SendComments(visit);
        SendHearts();
        ChangePenlight();
        SendGift(visit);
        PullLevers();
        RideOutCut();
    }

    Fan fan{std::string("live/") + UnitTest::GetInstance()->current_test_info()->name(), false};
};

TEST_F(LiveJourney, FromAColdStartIntoTheShowAndOutTwice) {
    LogIn();
    Visit(OPEN_LIVE, 1);
    LeaveByMenu();
    Visit(OPEN_LIVE, 2);
    LeaveOnRequest();
}

TEST_F(LiveJourney, OverTcp) {
    // The talk live of the title whose content asks for TCP, open now, and a ticket for it.
    fan.server.ChangeEvent(sample::WITH_NOTE, R"({"open_time": -900, "start_time": -300, "end_time": 7200})");
    fan.server.ChangeSlot(sample::SlotId(sample::WITH_NOTE),
                          R"({"scheduled_start_time": -300, "scheduled_end_time": 7200})");
    fan.server.GiveTicket(sample::SlotId(sample::WITH_NOTE));
    // Some of the other fans come too, and comment.
    for (const char* other : {"fan-1@selvik.example", "fan-2@selvik.example", "fan-3@selvik.example"}) {
        fan.server.ActOn(other);
        fan.server.GiveTicket(sample::SlotId(sample::WITH_NOTE));
    }
    fan.server.ActOn(sample::EMAIL);
    LogIn();
    Visit(TCP_LIVE, 1);
    LeaveByMenu();
}

}  // namespace
}  // namespace selvik
