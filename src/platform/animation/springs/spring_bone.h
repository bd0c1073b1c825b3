#pragma once

#include "platform/animation/springs/spring_joint.h"

namespace selvik {

/// A bone of hair or cloth, which the `SpringBoneManager` above it swings.
class SpringBone : public Component {
public:
    /// About 0.2 for a ribbon and 4 for a stiff strand.
    float stiffness = 1;
    /// 0 to 1.
    float drag = 0.4f;
    /// A constant pull in the world, in metres a second squared.
    Vec3 force{0};
    float windInfluence = 1;
    /// Of its tip, against the colliders.
    float radius = 0.02f;
    std::vector<Ref<SpringCollider>> colliders;

private:
    friend class SpringBoneManager;

    std::optional<SpringJoint> joint;

    SELVIK_FIELDS(SpringBone, Component, stiffness, drag, force, windInfluence, radius, colliders)
};

/// Swings the spring bones at and below its object. While it is disabled it leaves them to others.
class SpringBoneManager : public Component {
public:
    static constexpr int LATE_ORDER = SPRING_LATE_ORDER;

    /// Parents first, active or not, except those of another manager further down. They are collected, at rest, when
    /// the manager is created; a template's are collected when first asked for.
    const std::vector<Ref<SpringBone>>& Bones();

    /// Added to the force of every bone.
    Vec3 gravity{0};

protected:
    void OnCreate() override { Bones(); }
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    std::vector<Ref<SpringBone>> bones;

    SELVIK_FIELDS(SpringBoneManager, Component, gravity)
};

}  // namespace selvik
