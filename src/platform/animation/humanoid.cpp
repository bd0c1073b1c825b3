/*
 * Maps bones to scene objects and records how they stand at rest, so that poses can pass between
 * one rig's local space and the rig-independent form of humanoid clips. The rest is measured once,
 * in the constructor, so the model must be in its rest pose then.
 */
#include "platform/animation/humanoid.h"

namespace selvik {

SceneObject* HumanoidMap::Find(HumanBone bone) const {
    const auto index = static_cast<std::size_t>(bone);
    // `LastBone` falls outside the array and gives nothing.
    return index < bones.size() ? bones[index].Get() : nullptr;
}

void FieldCodec<HumanoidMap>::Read(HumanoidMap& value, const DataNode& node, const ReadContext& context) {
    for (const auto& entry : node.Map()) {
        const auto bone = ParseHumanBone(entry.key);
        if (!bone) entry.Fail("no humanoid bone has this name");
        ReadValue(value.bones[static_cast<int>(*bone)], entry, context);
    }
}

void FieldCodec<HumanoidMap>::Copy(HumanoidMap& to, const HumanoidMap& from, const CopyMap& map) {
    for (int i = 0; i < HUMAN_BONE_COUNT; ++i) CopyValue(to.bones[i], from.bones[i], map);
}

HumanoidRest::HumanoidRest(const HumanoidMap& map, const SceneObject& root) {
    for (int i = 0; i < HUMAN_BONE_COUNT; ++i) {
        const auto* object = map.bones[i].Get();
        if (!object) continue;
        // Local poses, since the root may be scaled to nothing for now.
        Mat4 parentToRoot(1);
        // Climbs to the root but leaves out the root's own pose. Each higher parent multiplies
        // from the left, since it applies after those below it.
        for (const auto* above = object->Parent(); above && above != &root; above = above->Parent()) {
            const auto& pose = above->transform;
            parentToRoot = Compose(pose.LocalPosition(), pose.LocalRotation(), pose.LocalScale()) * parentToRoot;
            bones[i].parent = pose.LocalRotation() * bones[i].parent;
        }
        bones[i].own = bones[i].parent * object->transform.LocalRotation();
        if (static_cast<HumanBone>(i) != HumanBone::Hips) continue;

        hipsPosition = object->transform.LocalPosition();
        // The height is measured in the root's space. With hips 0.8 high, an offset of 0.5 upwards
        // raises them by 0.4 there, whatever the scale or rotation of the parents between.
        const float height = (parentToRoot * Vec4(hipsPosition, 1)).y;
        const glm::mat3 candidate = inverse(glm::mat3(parentToRoot)) * (height > 0 ? height : 1);
        // A parent scaled to zero has no usable inverse. The identity then stays, which
        // `ToHipsOffset` can still invert.
        if (std::isnormal(determinant(candidate))) offsetToHips = candidate;
    }
}

Quat HumanoidRest::ToLocalRotation(HumanBone bone, Quat turn) const {
    const auto& rest = bones.at(static_cast<int>(bone));
    // The turn applies in the root's space, on top of the rest rotation, and the parent's rest
    // rotation is then taken off. No turn gives back the local rest rotation. The conjugate serves
    // as the inverse, which holds for unit quaternions.
    return conjugate(rest.parent) * turn * rest.own;
}

Quat HumanoidRest::ToTurn(HumanBone bone, Quat localRotation) const {
    const auto& rest = bones.at(static_cast<int>(bone));
    // Solves the equation of `ToLocalRotation` for the turn, so the local rest rotation gives the
    // identity.
    return rest.parent * localRotation * conjugate(rest.own);
}

}  // namespace selvik
