#pragma once

#include "platform/scene/scene_object.h"

namespace selvik {

/// Marks a moving part. Nothing is simulated here: poses are relayed, and it goes where it is put.
class RigidBody : public Component {
public:
    // In the world.
    void MoveTo(Vec3 position) { GetTransform().SetPosition(position); }
    void TurnTo(Quat rotation) { GetTransform().SetRotation(rotation); }

    Vec3 velocity{0};
    Vec3 angularVelocity{0};

    SELVIK_FIELDS(RigidBody, Component, velocity, angularVelocity)
};

/// Says that a part hangs on another, for whoever simulates the prop.
class RigidJoint : public Component {
public:
    Ref<RigidBody> connectedBody;

    SELVIK_FIELDS(RigidJoint, Component, connectedBody)
};

}  // namespace selvik
