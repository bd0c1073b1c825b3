/*
 * Captures and blends the world rotations of chosen bones. In late update the restorer first puts
 * back what was captured in update, the second cache then records the pose before the springs, and
 * the mixer blends from that toward the springs' result.
 */
#include "presentation/avatar/pose/mix_motion.h"

namespace selvik {

void TransformCacheBase::OnStart() {
    if (const auto* controller = Owner().GetComponent<MixMotionController>()) targets = controller->Targets();
    caches.resize(targets.size());
    Capture();
}

void TransformCacheBase::Capture() {
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (targets[i]) caches[i] = targets[i]->transform.Rotation();
}

void TransformCacheBase::Blend(float weight) const {
    // A parent's turn carries its children along, so a weight of 0 restores every bone only if
    // parents are listed before their children.
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (targets[i]) targets[i]->transform.SetRotation(Slerp(caches[i], targets[i]->transform.Rotation(), weight));
}

void TransformRestorer::OnLateUpdate() {
    if (beforeAnimator) beforeAnimator->Blend(0);
}

void MixMotionController::OnLateUpdate() {
    if (beforeSpringBoneCache) beforeSpringBoneCache->Blend(weight);
}

}  // namespace selvik
