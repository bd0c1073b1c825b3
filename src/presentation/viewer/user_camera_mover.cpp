#include "presentation/viewer/user_camera_mover.h"

#include "platform/scene/search.h"

namespace selvik {

void UserCameraMover::ResetCamera() {
    if (movable) movable->ResetPositionAndRotation();
}

void UserCameraMover::OnLateUpdate() {
    if (!movable || movable->IsDestroyed()) movable = FindComponent<IMovable>();
    if (movable) movable->Move(GetTransform().Position(), GetTransform().Rotation());
}

}  // namespace selvik
