/*
 * Swings whole chains of bones with one set of forces, walking down from the root bones to make a
 * joint for each.
 */
#include "platform/animation/springs/vrm_spring_bone.h"

#include "platform/base/clock.h"

namespace selvik {

void VrmSpringBone::CollectJoints() {
    // Creation and start both call this; bones found the first time keep their rest pose.
    if (!joints.empty()) return;
    for (const auto& root : rootBones)
        if (root) root->Walk(Inactive::Include, [&](SceneObject& bone) { joints.emplace_back(bone); });
}

void VrmSpringBone::OnEnable() {
    for (auto& joint : joints) joint.Reset();
}

void VrmSpringBone::OnLateUpdate() {
    const Vec3 gravity = gravityDirection * gravityPower * SpringJoint::UNIT_PULL;
    const SpringJoint::Forces forces{stiffness, drag, gravity, radius, colliders, center.Get()};
    for (auto& joint : joints) joint.Step(Clock::Delta(), forces);
}

}  // namespace selvik
