#include "live/roles/role_greeting_audience_initializer.h"

#include <stdexcept>

#include "core/log/live_debug.h"
#include "core/util/resources_util.h"
#include "core/visit/in_game_option.h"
#include "live/controls/in_game_user_control_setupper.h"
#include "live/greeting/greeting_audience_controller.h"
#include "platform/animation/springs/spring_bone.h"
#include "platform/tasks/waits.h"
#include "presentation/avatar/pose/physics_bones.h"
#include "presentation/screens/video_renderer.h"
#include "realtime/avatars/avatar_pool.h"
#include "realtime/connection/real_time_server_connector.h"
#include "realtime/roles/roles.h"
#include "realtime/roles/room_setupper_util.h"

namespace selvik {
namespace {

constexpr char INFO_BOARD_PATH[] = "Greeting/GreetingInfo";
constexpr char CONTROLLER_NAME[] = "GreetingAudienceController";

/// A greeting's performer moves every spring bone through the room, also those that a live keeps to itself.
void EnableEverySpringBone(SceneObject& avatar) {
    auto* manager = avatar.GetComponentInChildren<SpringBoneManager>(Inactive::Include);
    if (!manager) return;
    // Gone at the end of the frame: the synchronised motion, set up in between, still lists the bones as the
    // performer's own client does.
    for (const auto& bone : manager->Bones())
        if (bone)
            if (auto* mark = bone->Owner().GetComponent<SpringBoneDisableMark>()) mark->Destroy();
}

}  // namespace

bool RoleGreetingAudienceInitializer::IsMatchedType(const std::type_info& roleType) const {
    return roleType == typeid(RoleGreetingAudience);
}

Task<> RoleGreetingAudienceInitializer::BeforeEnteringRoomInitialize() {
    // It stays with the pool, so that performers who come after the join pass it too.
    if (auto* pool = AvatarPool::Instance()) {
        pool->AddBeforeAvatarInitalizerCallback(EnableEverySpringBone);
    } else {
        LiveDebug::LogError("There is no avatar pool for the greeting's performers.");
    }
    co_await NextFrame();
}

Task<> RoleGreetingAudienceInitializer::Initialize() {
    const auto* visit = InGameOptionObject::Option();
    if (!visit || !visit->DefaultPosition || !visit->DefaultRotation)
        throw std::logic_error("A greeting visit must come with the user's place and direction.");
    const auto& option = *visit;
    // Without a chosen view the fan watches in the flat swipe view, as the exits take it.
    co_await InGameUserControlSetupper::SetUp({.position = *option.DefaultPosition,
                                               .rotation = *option.DefaultRotation,
                                               .vrType = option.VRType.value_or(VRType::Swipe),
                                               .useTimer = true});
    // Where its template puts it, ahead of the user.
    ResourcesUtil::RequireTemplate(INFO_BOARD_PATH)->Instantiate();
    SceneObject::Create(CONTROLLER_NAME).AddComponent<GreetingAudienceController>().Initialize(CurrentGreetingMode);
    RoomSetupperUtil::InstantiateTvController();
    VideoRenderer::IsAudioEnabled = true;
    RealTimeServerConnector::Instance()->SetEnableAutoReconnect(true);
}

}  // namespace selvik
