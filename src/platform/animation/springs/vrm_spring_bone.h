#pragma once

#include "platform/animation/springs/spring_joint.h"

namespace selvik {

/// A spring group of a VRM model: it swings its root bones and everything below them. While it is disabled it leaves
/// them to others.
class VrmSpringBone : public Component {
public:
    static constexpr int LATE_ORDER = SPRING_LATE_ORDER;

    std::vector<Ref<SceneObject>> rootBones;
    float stiffness = 1;
    float drag = 0.4f;
    float gravityPower = 0;
    Vec3 gravityDirection{0, -1, 0};
    float radius = 0.02f;
    std::vector<Ref<SpringCollider>> colliders;
    /// What moves along with this object does not swing.
    Ref<SceneObject> center;

protected:
    void OnCreate() override { CollectJoints(); }
    void OnEnable() override;
    void OnStart() override { CollectJoints(); }
    void OnLateUpdate() override;

private:
    void CollectJoints();

    std::vector<SpringJoint> joints;

    SELVIK_FIELDS(VrmSpringBone, Component, rootBones, stiffness, drag, gravityPower, gravityDirection, radius,
                  colliders, center)
};

}  // namespace selvik
