#pragma once

#include "platform/animation/springs/spring_collider.h"

namespace selvik {

/// The `LATE_ORDER` of everything that moves spring bones.
constexpr int SPRING_LATE_ORDER = 100;

/// The swing of one bone: a weight at its tip, which a spring pulls back to where it is at rest.
class SpringJoint {
public:
    /// A stiffness or gravity of 1, as an acceleration.
    static constexpr float UNIT_PULL = 60;

    struct Forces {
        float stiffness = 1;
        /// The share of its speed that the tip loses in a sixtieth of a second.
        float drag = 0;
        /// Metres a second squared, in the world.
        Vec3 acceleration{0};
        float radius = 0;
        std::span<const Ref<SpringCollider>> colliders;
        /// What moves along with this object does not swing.
        const SceneObject* center = nullptr;
    };

    /// The bone is at rest now. Its tip is its first child; without one, a little further on from its parent.
    explicit SpringJoint(SceneObject& bone);

    /// Parents go before their children.
    void Step(float seconds, const Forces& forces);
    /// The next step starts at rest.
    void Reset() { isMoving = false; }

private:
    Ref<SceneObject> bone;
    Quat restRotation;
    Vec3 localTip{0};
    /// In the space of `Forces::center`.
    Vec3 tip{0};
    Vec3 velocity{0};
    bool isMoving = false;
};

}  // namespace selvik
