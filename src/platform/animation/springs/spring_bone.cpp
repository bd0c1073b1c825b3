/*
 * Swings a manager's bones once a frame, in late update. Collecting the bones gives each a joint
 * that records its rest pose; enabling the manager resets those joints, and the update steps the
 * ones whose bone is active.
 */
#include "platform/animation/springs/spring_bone.h"

#include "platform/animation/springs/wind_volume.h"
#include "platform/base/clock.h"

namespace selvik {

const std::vector<Ref<SpringBone>>& SpringBoneManager::Bones() {
    if (!bones.empty()) return bones;
    for (auto* bone : Owner().GetComponentsInChildren<SpringBone>(Inactive::Include)) {
        if (bone->Owner().GetComponentInParent<SpringBoneManager>() != this) continue;
        // The joint takes the bone's present rotation as its rest, so this must come before
        // anything poses the bone.
        bone->joint.emplace(bone->Owner());
        bones.emplace_back(bone);
    }
    return bones;
}

void SpringBoneManager::OnEnable() {
    for (const auto& bone : Bones())
        if (bone && bone->joint) bone->joint->Reset();
}

void SpringBoneManager::OnLateUpdate() {
    for (const auto& reference : bones) {
        auto* bone = reference.Get();
        if (!bone || !bone->joint || !bone->IsActiveAndEnabled()) continue;
        const Vec3 wind = WindVolume::TotalAt(bone->GetTransform().Position()) * bone->windInfluence;
        bone->joint->Step(Clock::Delta(),
                          {bone->stiffness, bone->drag, gravity + bone->force + wind, bone->radius, bone->colliders});
    }
}

}  // namespace selvik
