#include "timeline/event_scene/live_scene_controller.h"

#include <fmt/format.h>

#include "core/broker/destroy_callback.h"
#include "core/log/live_debug.h"
#include "core/scenes/scene_manager.h"
#include "core/scenes/venue_scene.h"
#include "core/util/scene_object_util.h"
#include "core/visit/in_game_option.h"
#include "platform/room/sync_time_manager.h"
#include "platform/room/zrk_network.h"
#include "presentation/scenery/sound_meters.h"
#include "presentation/screens/video_renderer.h"
#include "presentation/viewer/camera_params.h"
#include "realtime/connection/real_time_server_connector.h"
#include "realtime/roles/role_manager.h"
#include "realtime/voice/max_volume_voice_decibel_receiver.h"
#include "service/errors/common_error_controller.h"
#include "service/shell/shell_interfaces.h"
#include "timeline/binding/timeline_binding.h"
#include "timeline/event_scene/shader_warm_up_util.h"
#include "timeline/lights/sync_action_stage_light.h"
#include "timeline/prepare/restore_controllers.h"
#include "timeline/prepare/timeline_wrapper.h"
#include "timeline/screens/video_renderer_controller.h"

namespace selvik {
namespace {

void LogSkipped(std::string_view step, const std::exception_ptr& error) {
    LiveDebug::LogError(fmt::format("{} failed, and the visit goes on without it: {}", step, ErrorText(error)));
}

/// Without a venue there is nothing to visit. Input comes back as the initialisation ends, and the popup's button leads
/// home, so that the fan is never left before a black screen that takes no taps.
void GoHome() {
    if (const auto changer = LiveSceneChanger::Instance()) changer->GoToUserMainScene(true);
}

bool PlaysTimelineSound() {
    auto& roles = RoleManager::Instance();
    return roles.Contains(roles.CurrentIndex) && roles.CurrentParam().Has<IPlayTimelineSound>();
}

Routine PrepareSetList(std::vector<PlayableInfo> setList, bool isMotionEnabled) {
    try {
        co_await TimelineWrapper::Initialize(std::move(setList), PlaysTimelineSound(), isMotionEnabled);
    } catch (...) {
        // One bad template must not keep the fan out of the room; the show plays what could be prepared.
        TimelineBinding::ClearCache();
        LogSkipped("Preparing the set list", std::current_exception());
    }
}

Routine RunRoomSetup(IParam param) {
    try {
        auto* initializer = RoleManager::Instance().CurrentRoleInitializer();
        if (!initializer) throw std::runtime_error("this app does not play the current role");
        co_await initializer->CreateRoomSetupper().Initialize(std::move(param));
    } catch (...) {
        LogSkipped("The room set-up", std::current_exception());
    }
}

}  // namespace

Routine LiveSceneController::Initialize(IParam param) {
    ReceiveSetupMessages();
    co_await BaseSceneController::Initialize(param);

    const auto* visit = param.As<LiveSceneParam>();
    const std::shared_ptr<InGameOption> option = visit ? visit->InGameOption : nullptr;
    if (!co_await AddVenueSceneAndActive(option ? option->CurrentScene : nullptr, GoHome)) co_return;
    // From here on, what is made belongs to the venue, and goes with it.

    if (option->SetList) {
        std::vector<PlayableInfo> setList;
        for (const auto& entry : *option->SetList) setList.push_back(entry ? *entry : PlayableInfo{});
        co_await PrepareSetList(std::move(setList), option->MotionType != MotionType::Zrk);
    }
    SequencerBinder::Bind();
    ShaderWarmUpUtil::WarmupByShaderVariantCollection(option->CurrentScene->fileName);

    ZrkNetworkCore::CreateZrkManager(false);
    SyncTimeManager::Initialize(false);
    RealTimeServerConnector::Create();
    const auto cameraParams = option->CurrentCameraParams<CameraParams>();
    if (cameraParams && cameraParams->isEnableMobAudience && audienceManagerTemplate)
        SceneObjectUtil::Instantiate(*audienceManagerTemplate);

    co_await RunRoomSetup(param);

    SceneObject::Create("SyncActionStageLightControl").AddComponent<SyncActionStageLightControl>().Initialize();
}

void LiveSceneController::ReceiveSetupMessages() {
    // A surface or meter that fails to take its part is logged by the guard and leaves the others as they are.
    DisposeOnDestruction(VideoRenderer::SetupMessage::ReceiveGlobal([](const VideoRenderer::SetupMessage& message) {
                             if (auto* renderer = message.param1.Get())
                                 Guarded("A video surface's controller",
                                         [renderer] { renderer->Owner().AddComponent<VideoRendererController>(); });
                         }),
                         Owner());
    DisposeOnDestruction(MaxVolumeVoiceDecibelController::SetupMessage::ReceiveGlobal(
                             [](const MaxVolumeVoiceDecibelController::SetupMessage& message) {
                                 if (auto* meter = message.param1.Get())
                                     Guarded("The voice-level meter's receiver",
                                             [meter] { meter->Owner().AddComponent<MaxVolumeVoiceDecibelReceiver>(); });
                             }),
                         Owner());
}

}  // namespace selvik
