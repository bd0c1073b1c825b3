#include <gmock/gmock.h>

#include "core/content/ip_define.h"
#include "core/download/download_assets_popup.h"
#include "core/master/venue_records.h"
#include "core/popups/popup_director.h"
#include "core/scenes/scene_manager.h"
#include "platform/base/clock.h"
#include "platform/render/renderers/skinned_mesh_renderer.h"
#include "platform/render/screen.h"
#include "platform/scene/search.h"
#include "platform/video/video_player.h"
#include "presentation/screens/screen_textures.h"
#include "presentation/screens/video_renderer.h"
#include "realtime/motion/sync_motion_receiver.h"
#include "realtime/roles/room_setupper_util.h"
#include "shell/tickets/event_repository.h"
#include "support/fan.h"
#include "support/live_room.h"
#include "timeline/event_scene/live_scene_controller.h"
#include "timeline/setlist/root_timeline.h"
#include "timeline/tracks/lights/spot_light_group.h"

namespace selvik {
namespace {

using namespace testing;

/// A fan who enters the open live sees its host start the first song: the set list plays, the cones light, and the
/// screens and the video show what the host puts on them.
class ShowJourney : public Test {
protected:
    ShowJourney() {
        fan.StartIdle();
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    }

    /// As the entering screens do it: the content of the ticket's event, then the event scene with its options.
    void Enter() {
        constexpr int EVENT = sample::OPEN_LIVE, SLOT = sample::OPEN_LIVE * 10 + 1;
        const auto status = Await(EventRepository().GetEventStatus(EVENT, SLOT));
        ASSERT_TRUE(status->CurrentRoom().has_value());
        const auto room = *status->CurrentRoom();
        IPDefine::ChangeCurrentIPName(status->Event->AssetCode);
        bool downloaded = false;
        PopupDirector::Instance().CreatePopup<DownloadAssetsPopupPresenter>(DownloadAssetsParam{
            DownloadAssetsParam::DownloadType::Normal, status->Event->AssetCode, [&](bool isComplete) {
                downloaded = isComplete;
                PopupDirector::Instance().DestroyPopup();
            }});
        fan.WaitUntil("the download's question",
                      [&] { return fan.SeesTextContaining("データのダウンロードを開始します"); });
        fan.Tap("OK");
        fan.WaitUntil("the content", [&] { return downloaded; }, 120);

        const int contentCode = status->Event->ContentCode.value_or(0);
        const auto live = Live::FindByContentCode(contentCode);
        ASSERT_TRUE(live && live->Scene());
        auto param = LiveSceneParam::Create();
        auto& option = *param.InGameOption;
        option.EventID = EVENT;
        option.EventScheduleID = SLOT;
        option.Set(Vec3(0), Quat(1, 0, 0, 0), VRType::Swipe, contentCode, live->Scene(),
                   InGameOption::SearchSetList(contentCode));
        option.SetConnectionSetting(room.PlayerId, room.IpAddress, room.Port, room.RoomId);
        option.SetEventStatus(status);
        LiveAudienceInitializer::Use();
        const auto change = SelvikSceneManager::Instance().ChangeScene<LiveSceneController>(param, true);
        fan.WaitUntil("the event scene", [&] { return change.IsDone(); }, 1);
        // As the audience role's own start-up does, which the test's role leaves out.
        RoomSetupperUtil::InstantiateTvController();
    }

    /// Steps frames no faster than the machine's clock, whose time wakes the room's host, until `condition` holds.
    void Watch(std::string_view what, const std::function<bool()>& condition, double seconds) {
        const double end = Clock::RealTime() + seconds;
        fan.WaitUntil(what, [&] { return condition() || Clock::RealTime() >= end; }, 0);
        ASSERT_TRUE(condition()) << what;
    }

    static bool ConesLit() {
        const auto* collection = FindComponent<SpotLightGroupCollection>();
        if (!collection) return false;
        for (const auto& group : collection->spotLightGroups)
            for (const auto& cone : group.renderers)
                if (cone && cone->IsEnabled()) return true;
        return false;
    }

    Fan fan{"show/journey"};
};

TEST_F(ShowJourney, TheHostStartsTheFirstSongAndWorksTheScreens) {
    Enter();
    auto* player = FindComponent<RootTimeline>();
    ASSERT_TRUE(player);
    Watch("the performers", [] { return FindComponents<SyncMotionReceiver>().size() == 2; }, 10);
    Watch("the first song", [&] { return player->PlayingId() == 1; }, 10);
    Watch("the cones", ConesLit, 5);
    Watch(
        "the pictures", [] { return ScreenTextureBase::IsFileDownloaded(TextureKind::TvScreen, "cover-live.png"); }, 5);
    // The video comes in 4 s into the song.
    Watch(
        "the video",
        [] {
            const auto surfaces = FindComponents<VideoRenderer>();
            return std::ranges::any_of(surfaces, [](const VideoRenderer* surface) {
                const auto* video = surface->Owner().GetComponent<VideoPlayer>();
                return video && video->Url().ends_with("/movies/registry.mp4") && video->IsPlaying();
            });
        },
        8);
    fan.Save("first-song");
    EXPECT_EQ(player->PlayingId(), 1);
}

}  // namespace
}  // namespace selvik
