/*
 * Each late update moves the panel part of the way towards a point `distance` ahead of the target,
 * while its rotation follows the target's forward direction at once. `SnapToTarget` covers the
 * whole way in one step. Without a target both leave the panel where it is.
 */
#include "realtime/camera/vr_front_ui.h"

#include "platform/base/clock.h"
#include "platform/scene/scene_object.h"

namespace selvik {

void VRFrontUI::OnLateUpdate() {
    const SceneObject* target = targetTransform.Get();
    if (!target) return;
    const Vec3 forward = target->transform.Forward();
    const Vec3 goal = target->transform.Position() + forward * distance;
    auto& transform = GetTransform();
    // With a factor of 1 and a frame of 0.02 s, the panel covers 2% of the way that is left. The
    // clamp keeps a long frame from carrying it past the goal.
    transform.SetPosition(Lerp(transform.Position(), goal, Clamp01(lerpFactor * Clock::Delta())));
    transform.SetRotation(LookRotation(forward));
}

void VRFrontUI::SnapToTarget() {
    const SceneObject* target = targetTransform.Get();
    if (!target) return;
    GetTransform().SetPosition(target->transform.Position() + target->transform.Forward() * distance);
    GetTransform().SetRotation(LookRotation(target->transform.Forward()));
}

}  // namespace selvik
