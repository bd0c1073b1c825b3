#pragma once

#include "platform/animation/animator.h"
#include "platform/scene/scene_object.h"

namespace selvik {

using BoneList = std::vector<Ref<SceneObject>>;

/// On an avatar's root: where everything else finds its animators and its bones.
class AvatarSettings : public Component {
public:
    /// One bone of a rig that is not humanoid.
    struct Bone {
        HumanBone humanBodyBones = HumanBone::Hips;
        Ref<SceneObject> target;

        SELVIK_DATA(Bone, humanBodyBones, target)
    };

    /// Nothing for a bone that the rig lacks.
    SceneObject* GetBoneTransform(HumanBone bone) const;

    /// The bones whose world positions travel through the room; by default the hips.
    const BoneList& PositionTransforms();
    /// The bones whose rotations travel, in the order that sender and receiver share. Fixed by the first call.
    const BoneList& RotationTransforms();
    /// The bones whose rotations travel at full precision.
    const BoneList& UnpackTransforms() const { return unpackTransforms; }

    /// The body's. By default the first at or below this object.
    Ref<Animator> animator;
    Ref<Animator> faceAnimator;
    Ref<Animator> genericAnimator;

private:
    void OnCreate() override;
    bool IsHumanoid() const { return animator && animator->IsHumanoid(); }

    BoneList positionTransforms;
    BoneList unpackTransforms;
    std::vector<Bone> bones;
    std::optional<BoneList> rotationTransforms;

    SELVIK_FIELDS(AvatarSettings, Component, animator, faceAnimator, genericAnimator, positionTransforms,
                  unpackTransforms, bones)
};

class MotionSettings : public Component {
public:
    /// What the name of each of this avatar's bones begins with.
    std::string prefix;
    /// Off while a timeline animates the body.
    bool motionEnabled = true;

    SELVIK_FIELDS(MotionSettings, Component, prefix, motionEnabled)
};

}  // namespace selvik
