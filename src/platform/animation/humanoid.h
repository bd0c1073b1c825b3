#pragma once

#include "platform/animation/human_bone.h"
#include "platform/scene/scene_object.h"

namespace selvik {

/// Which object is which bone of a humanoid. In a file it is a map such as `{Hips: J_Hips, Head: J_Head}`.
struct HumanoidMap {
    /// Nothing for a bone that the rig lacks.
    SceneObject* Find(HumanBone bone) const;
    void Set(HumanBone bone, SceneObject* object) { bones.at(static_cast<int>(bone)) = object; }

    std::array<Ref<SceneObject>, HUMAN_BONE_COUNT> bones;
};

template <>
struct FieldCodec<HumanoidMap> {
    static void Read(HumanoidMap& value, const DataNode& node, const ReadContext& context);
    static void Copy(HumanoidMap& to, const HumanoidMap& from, const CopyMap& map);
};

/// How a humanoid stands at rest, facing +z with its arms level. It translates between the local poses of its bones and
/// the poses of humanoid clips, which hold for any rig.
class HumanoidRest {
public:
    /// Takes the present pose, in the space of `root`.
    HumanoidRest(const HumanoidMap& map, const SceneObject& root);

    Quat ToLocalRotation(HumanBone bone, Quat turn) const;
    Quat ToTurn(HumanBone bone, Quat localRotation) const;
    Vec3 ToHipsPosition(Vec3 offset) const { return hipsPosition + offsetToHips * offset; }
    Vec3 ToHipsOffset(Vec3 localPosition) const { return inverse(offsetToHips) * (localPosition - hipsPosition); }

private:
    struct Bone {
        Quat parent;
        Quat own;
    };

    std::array<Bone, HUMAN_BONE_COUNT> bones;
    Vec3 hipsPosition{0};
    glm::mat3 offsetToHips{1};
};

}  // namespace selvik
