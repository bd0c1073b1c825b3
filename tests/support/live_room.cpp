/*
 * Gives the audience role a start-up made of the realtime layer's pieces and the app's own room
 * set-up prefab. Use registers a factory for the initializer and selects the role; the overrides
 * then supply the viewer's camera, the connection settings and the room set-up.
 */
#include "support/live_room.h"

#include <stdexcept>

#include "core/util/resources_util.h"
#include "core/util/scene_object_util.h"
#include "core/visit/in_game_option.h"
#include "live/room/mobile_room_setupper.h"
#include "platform/render/view/camera.h"
#include "presentation/viewer/camera_params.h"
#include "realtime/connection/real_time_server_connector.h"
#include "realtime/diagnostics/fps_sender.h"
#include "realtime/roles/role_manager.h"
#include "realtime/roles/roles.h"

namespace selvik {

void LiveAudienceInitializer::Use() {
    auto& roles = RoleManager::Instance();
    roles.Initialize({[] { return std::make_unique<LiveAudienceInitializer>(); }});
    roles.SetCurrentRole<RoleAudience>();
}

Task<> LiveAudienceInitializer::BeforeEnteringRoomInitialize() {
    const auto seats = InGameOptionObject::Option()->CurrentCameraParams<CameraParams>();
    // Both lists are checked because front() on an empty vector is undefined, and a position
    // without a rotation is not enough to place the camera.
    if (!seats || seats->userSeatPositions.empty() || seats->userSeatRotations.empty())
        throw std::runtime_error("the venue has no seat for the viewer");
    auto& eye = SceneObject::Create("Eye");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    eye.transform.SetPosition(seats->userSeatPositions.front());
    // A seat's rotation is a single number, applied as a turn about the vertical axis only, so the
    // viewer starts out looking level.
    eye.transform.SetRotation(FromEuler({0, seats->userSeatRotations.front(), 0}));
    co_await NextFrame();
}

// The parts of the audience role's own start-up that the realtime layer provides.
Task<> LiveAudienceInitializer::Initialize() {
    RealTimeServerConnector::Instance()->SetEnableAutoReconnect(true);
    FPSSender::Create(false);
    co_return;
}

bool LiveAudienceInitializer::IsMatchedType(const std::type_info& roleType) const {
    // Equality of type_info is exact: a type derived from RoleAudience would not match.
    return roleType == typeid(RoleAudience);
}

IRoomSetupper& LiveAudienceInitializer::CreateRoomSetupper() {
    auto& object = SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate("Prefabs/MobileRoomSetupper"));
    return *object.GetComponent<MobileRoomSetupper>();
}

}  // namespace selvik
