#pragma once

#include "platform/physics/rigid_body.h"
#include "presentation/avatar/rig/avatar_settings.h"

namespace selvik {

/// Marks spring bones whose rotations do not travel through the room.
class SpringBoneDisableMark : public Component {};

/// Keeps each child, a rigid body, at the avatar's bone of the same name.
class SameBoneToPhysic : public Component {
    struct RigidbodyBonePair {
        Ref<RigidBody> body;
        Ref<SceneObject> bone;
    };

    void OnStart() override;
    void OnFixedUpdate() override;

    Ref<SceneObject> boneRoot;
    Ref<MotionSettings> motionSettings;
    std::vector<RigidbodyBonePair> pairs;

    SELVIK_FIELDS(SameBoneToPhysic, Component, boneRoot, motionSettings)
};

}  // namespace selvik
