#include <gmock/gmock.h>

#include "core/content/asset_load_manager.h"
#include "core/content/ip_define.h"
#include "core/content/path_define.h"
#include "core/download/download_assets_popup.h"
#include "core/master/avatar_records.h"
#include "core/master/venue_records.h"
#include "core/popups/popup_director.h"
#include "core/scenes/scene_manager.h"
#include "core/visit/in_game_option.h"
#include "live/audience/audience_root.h"
#include "live/avatars/avatar_pool_mobile.h"
#include "live/camera/mobile_camera_rig.h"
#include "live/room/mobile_room_setupper.h"
#include "platform/animation/springs/spring_bone.h"
#include "platform/animation/springs/vrm_spring_bone.h"
#include "platform/base/clock.h"
#include "platform/render/screen.h"
#include "platform/render/view/camera.h"
#include "platform/scene/scenes.h"
#include "platform/scene/search.h"
#include "presentation/viewer/camera_params.h"
#include "realtime/connection/dravent_player_manager.h"
#include "realtime/connection/real_time_server_connector.h"
#include "realtime/diagnostics/heart_beat_detector.h"
#include "realtime/errors/in_game_error_dialog_manager.h"
#include "realtime/motion/sync_motion_receiver.h"
#include "realtime/roles/role_manager.h"
#include "realtime/roles/roles.h"
#include "shell/tickets/event_repository.h"
#include "support/concert.h"
#include "support/fan.h"
#include "support/speakers.h"
#include "timeline/event_scene/live_scene_controller.h"

namespace selvik {
namespace {

using namespace testing;

struct Visit {
    const char* title;
    int eventId, slotId;
    /// The title asks for TCP; the other goes over ENet.
    bool overTcp;
};

void PrintTo(const Visit& visit, std::ostream* out) { *out << visit.title; }

/// A fan in the seats of a running event, from the ticket to the room and, when the link stays down, back home.
class RoomJourney : public TestWithParam<Visit> {
protected:
    RoomJourney() {
        if (GetParam().slotId != sample::OPEN_LIVE * 10 + 1) fan.server.GiveTicket(GetParam().slotId);
        fan.StartIdle();
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    }

    /// As the entering screens do it: the status of the ticket's event, its content, its venue and the options.
    LiveSceneParam Prepare() {
        const auto status = Await(EventRepository().GetEventStatus(GetParam().eventId, GetParam().slotId));
        EXPECT_TRUE(status->CurrentRoom().has_value());
        room = status->CurrentRoom().value_or(EventRoom{});

        IPDefine::ChangeCurrentIPName(status->Event->AssetCode);
        std::vector<bool> downloads;
        PopupDirector::Instance().CreatePopup<DownloadAssetsPopupPresenter>(DownloadAssetsParam{
            DownloadAssetsParam::DownloadType::Normal, status->Event->AssetCode, [&](bool isComplete) {
                downloads.push_back(isComplete);
                PopupDirector::Instance().DestroyPopup();
            }});
        fan.WaitUntil("the download's question",
                      [&] { return fan.SeesTextContaining("データのダウンロードを開始します"); });
        fan.Tap("OK");
        fan.WaitUntil("the content", [&] { return !downloads.empty(); }, 120);
        EXPECT_THAT(downloads, ElementsAre(true));

        const int contentCode = status->Event->ContentCode.value_or(0);
        const auto live = Live::FindByContentCode(contentCode);
        const auto venue = live ? live->Scene() : nullptr;
        if (!venue) throw std::runtime_error("the content has no venue for its live");

        auto param = LiveSceneParam::Create();
        auto& option = *param.InGameOption;
        option.EventID = GetParam().eventId;
        option.EventScheduleID = GetParam().slotId;
        option.Set(Vec3(0), Quat(1, 0, 0, 0), VRType::Swipe, contentCode, venue,
                   InGameOption::SearchSetList(contentCode));
        option.SetConnectionSetting(room.PlayerId, room.IpAddress, room.Port, room.RoomId, room.RoomTicket);
        option.SetEventStatus(status);
        // The app's own audience start-up, as the Enter button picks it.
        RoleManager::Instance().SetCurrentRole<RoleAudience>();
        return param;
    }

    /// As the entering screens change to the event scene, which loads the venue and runs the room set-up; the set-up
    /// that it ran.
    MobileRoomSetupper& Enter(const LiveSceneParam& param) {
        const auto change = SelvikSceneManager::Instance().ChangeScene<LiveSceneController>(param, true);
        fan.WaitUntil("the event scene", [&] { return change.IsDone(); }, 1);
        auto* setupper = FindComponent<MobileRoomSetupper>();
        if (!setupper) throw std::runtime_error("the event scene ran no room set-up");
        return *setupper;
    }

    /// The viewer watches through the rig's camera, under the user's root at the venue's first seat.
    void ExpectSeated(const LiveSceneParam& param) {
        fan.WaitUntil("the viewer's camera", [] { return MobileCameraRig::Instance && Camera::Main(); });
        auto& rig = *MobileCameraRig::Instance;
        EXPECT_EQ(Camera::Main(), &rig.CameraComponent());
        auto* root = rig.Owner().GetComponentInParent<AudienceRoot>();
        ASSERT_TRUE(root);
        const auto seats = param.InGameOption->CurrentCameraParams<CameraParams>();
        EXPECT_LT(glm::distance(root->GetTransform().Position(), seats->userSeatPositions.at(0)), 0.01f);
    }

    /// Lets the show go on for that long, no faster than the machine's clock, so that the room's host, whose thread
    /// wakes on the machine's time, sends all of it.
    static void Watch(double seconds) {
        const double end = Clock::RealTime() + seconds;
        ASSERT_TRUE(StepUntil([&] { return Clock::RealTime() >= end; }, 0));
    }

    static std::vector<SyncMotionReceiver*> Performers() { return FindComponents<SyncMotionReceiver>(); }
    /// The local rotations of every performer's limbs.
    static std::vector<Quat> Pose() {
        std::vector<Quat> pose;
        for (auto* performer : Performers())
            for (const auto bone : {HumanBone::Spine, HumanBone::Head, HumanBone::LeftUpperArm,
                                    HumanBone::RightUpperArm, HumanBone::LeftUpperLeg, HumanBone::RightLowerLeg})
                if (auto* found = performer->Owner().GetComponent<AvatarSettings>()->GetBoneTransform(bone))
                    pose.push_back(found->transform.LocalRotation());
        return pose;
    }
    void ExpectDancing(std::string_view when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(Performers().size(), AvatarCostume::Records().size());
        const auto before = Pose();
        Watch(0.3);
        EXPECT_NE(Pose(), before);
        for (auto* performer : Performers()) {
            const auto* settings = performer->Owner().GetComponent<AvatarSettings>();
            ASSERT_TRUE(settings);
            EXPECT_LT(settings->GetBoneTransform(HumanBone::Hips)->transform.Position().y, 10)
                << performer->Owner().Name();
        }
    }
    static ErrorUI* Dialog() {
        auto* manager = FindComponent<InGameErrorDialogManager>();
        return manager ? manager->CurrentUI() : nullptr;
    }
    void ExpectPlayersOnce() {
        const auto& players = *DraventPlayerManager::Instance();
        std::set<std::uint32_t> ids;
        for (const auto& player : players.OperatorPlayers()) ids.insert(player.Id);
        EXPECT_EQ(ids.size(), players.OperatorPlayers().size());
        // The show's host, and in a talk's room the greeting's operator too.
        const std::size_t operators = GetParam().eventId == sample::TALK ? 2 : 1;
        EXPECT_EQ(players.OperatorPlayers().size(), operators) << "the show's host";
        EXPECT_THAT(players.MobilePlayers(), IsEmpty());
    }

    /// A folder of pictures for each test and title.
    Fan fan{std::string("room/") + testing::UnitTest::GetInstance()->current_test_info()->name()};
    EventRoom room;
};

/// The fan joins and watches, rides out a cut, sees the weak-network notice, and goes home when the link stays down.
TEST_P(RoomJourney, Show) {
    const auto param = Prepare();
    EXPECT_EQ(AssetLoadManager::Exists(PathDefine::ScriptableObjectsConnectionSettings + "/UseTCPConnection"),
              GetParam().overTcp);
    auto& setupper = Enter(param);
    const Ref kept = setupper;
    ASSERT_TRUE(setupper.IsEntered());
    ExpectSeated(param);
    EXPECT_EQ(Scenes::Active().Name(), param.InGameOption->CurrentScene->fileName);
    EXPECT_TRUE(RealTimeServerConnector::Instance()->EnableAutoReconnect());

    fan.WaitUntil("the performers", [&] { return Performers().size() == AvatarCostume::Records().size(); });
    Watch(1);
    ExpectDancing("on entering");
    // The relayed motion drives the performers' springs; the room's other objects are no avatars.
    for (auto* performer : Performers()) {
        auto& avatar = performer->Owner();
        EXPECT_TRUE(avatar.GetComponent<AvatarInitializerMobile>());
        for (auto* manager : avatar.GetComponentsInChildren<SpringBoneManager>(Inactive::Include))
            EXPECT_FALSE(manager->IsEnabled()) << avatar.Name();
        for (auto* spring : avatar.GetComponentsInChildren<VrmSpringBone>(Inactive::Include))
            EXPECT_FALSE(spring->IsEnabled()) << avatar.Name();
    }
    EXPECT_EQ(FindComponents<AvatarInitializerMobile>().size(), Performers().size());
    {
        Speakers speakers;
        EXPECT_GT(speakers.Listen([] { Watch(0.5); }).Peak(), 0.02f) << "the song";
    }
    fan.SaveAtRest("show");

    // The link goes, and the room refuses for a while: the dialog says that the app reconnects.
    auto& server = fan.server;
    server.Control("room_refuse", R"({"refuse": true})");
    server.Control("room_cut");
    fan.WaitUntil("the dialog", [&] { return fan.SeesTextContaining("サーバーとの接続が切れたため再接続中です"); });
    StepSeconds(1.2);
    ASSERT_TRUE(Dialog());
    EXPECT_TRUE(Dialog()->IsReconnectAnimationShown());
    fan.Save("reconnecting");

    server.Control("room_refuse", R"({"refuse": false})");
    fan.WaitUntil("the dialog to go", [&] { return !Dialog() && ZrkNetworkCore::Room(); }, 15);
    fan.WaitUntil("the host", [&] { return !DraventPlayerManager::Instance()->OperatorPlayers().empty(); });
    Watch(1);
    ExpectDancing("after the reconnect");
    ExpectPlayersOnce();
    fan.SaveAtRest("reconnected");

    // Heartbeats stop: the weak-network notice, which goes when they come back.
    auto* detector = FindComponent<HeartBeatDetector>();
    const auto* notice = detector ? detector->Notification() : nullptr;
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->IsActiveSelf());
    server.Control("room_heartbeats", R"({"paused": true})");
    fan.WaitUntil("the notice", [&] { return notice->IsActiveSelf(); }, 12);
    // It pulses, from clear.
    StepSeconds(0.4);
    EXPECT_TRUE(fan.SeesTextContaining("通信環境が不安定です"));
    fan.Save("weak-network");
    server.Control("room_heartbeats", R"({"paused": false})");
    fan.WaitUntil("the notice to go", [&] { return !notice->IsActiveSelf(); }, 12);

    // The room refuses for good: the app gives up after its 30 s, and leaves for home.
    server.Control("room_refuse", R"({"refuse": true})");
    server.Control("room_cut");
    fan.WaitUntil("the dialog", [&] { return Dialog() != nullptr; });
    StepSeconds(RealTimeServerConnector::RECONNECT_TIMEOUT_SECONDS - 3);
    EXPECT_FALSE(fan.SeesTextContaining("再接続に失敗しました"));
    EXPECT_EQ(setupper.ReturnedHome(), 0);
    fan.WaitUntil("the end of reconnecting", [&] { return fan.SeesTextContaining("再接続に失敗しました"); }, 6);
    EXPECT_FALSE(Dialog()->IsReconnectAnimationShown());
    fan.Save("gave-up");
    // Home follows 3 s later, whatever the fan does with the dialog.
    StepSeconds(MobileRoomSetupper::BACK_TO_HOME_SECONDS - 0.5);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->ReturnedHome(), 0);
    fan.WaitUntil("the way home", [&] { return !kept || kept->ReturnedHome() == 1; }, 2);
    fan.WaitUntil("the tickets", [&] { return !kept && fan.CanTap("所持チケット"); }, 30);
    fan.SaveAtRest("home");
}

/// A join that the room refuses ends in a dialog whose button leads home.
TEST_P(RoomJourney, RefusedJoin) {
    auto param = Prepare();
    // A room that the event does not have.
    param.InGameOption->JoinRoomName = "9";
    auto& setupper = Enter(param);
    EXPECT_FALSE(setupper.IsEntered());
    // The fan is seated only in the room.
    EXPECT_FALSE(MobileCameraRig::Instance);
    fan.WaitUntil("the dialog", [&] { return fan.SeesTextContaining("サーバー接続に失敗しました。"); });
    EXPECT_FALSE(FindComponent<InGameErrorDialogManager>());
    EXPECT_EQ(setupper.ReturnedHome(), 0);
    fan.SaveAtRest("refused");
    const Ref kept = setupper;
    fan.Tap("OK");
    // The set-up goes with the venue.
    fan.WaitUntil("the tickets", [&] { return !kept && fan.CanTap("所持チケット"); }, 30);
}

INSTANTIATE_TEST_SUITE_P(, RoomJourney,
                         Values(Visit{"corvi", sample::OPEN_LIVE, sample::OPEN_LIVE * 10 + 1, false},
                                Visit{"lumen", sample::TALK, sample::TALK * 10 + 1, true}),
                         [](const auto& row) { return std::string(row.param.title); });

}  // namespace
}  // namespace selvik
