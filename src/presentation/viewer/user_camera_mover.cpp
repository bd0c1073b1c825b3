#include "presentation/viewer/user_camera_mover.h"

#include "platform/scene/search.h"

namespace selvik {

void UserCameraMover::ResetCamera() {
    if (movable) movable->ResetPositionAndRotation();
}

void UserCameraMover::OnLateUpdate() {
    // A show plays on in scenes without a viewer, such as the operator's; the scenes are searched only when one is
    // there to be found.
    if ((!movable || movable->IsDestroyed()) && IMovable::Existing() > 0) movable = FindComponent<IMovable>();
    if (movable) movable->Move(GetTransform().Position(), GetTransform().Rotation());
}

}  // namespace selvik
