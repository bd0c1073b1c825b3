/*
 * Writes a pose straight to the transform; a reset goes through the same move with the stored
 * pose, which keeps its initial member values until one is set.
 */
#include "live/audience/audience_root.h"

#include "platform/scene/transform.h"

namespace selvik {

void AudienceRoot::SetDefaultPositionAndRotation(Vec3 position, Quat rotation) {
    defaultPosition = position;
    defaultRotation = rotation;
}

void AudienceRoot::Move(Vec3 position, Quat rotation) {
    auto& transform = GetTransform();
    transform.SetPosition(position);
    transform.SetRotation(rotation);
}

void AudienceRoot::ResetPositionAndRotation() { Move(defaultPosition, defaultRotation); }

}  // namespace selvik
