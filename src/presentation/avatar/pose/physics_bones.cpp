/*
 * Pairs each child's rigid body with an avatar bone by name at the start, then sends the bodies to
 * their bones at every physics step.
 */
#include "presentation/avatar/pose/physics_bones.h"

#include "core/log/live_debug.h"

namespace selvik {
namespace {

// Searches depth first from the root itself, so the first match wins where names repeat.
SceneObject* FindNamed(SceneObject& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (const auto& child : root.Children())
        if (auto* found = FindNamed(*child, name)) return found;
    return nullptr;
}

}  // namespace

void SameBoneToPhysic::OnStart() {
    for (const auto& child : Owner().Children()) {
        // With the prefix "A_", the child "Hips" follows the bone "A_Hips".
        const auto boneName = (motionSettings ? motionSettings->prefix : "") + child->Name();
        auto* body = child->GetComponent<RigidBody>();
        auto* bone = boneRoot ? FindNamed(*boneRoot, boneName) : nullptr;
        // A child without a body or a bone is logged and left out; the others are still paired.
        if (!body) {
            LiveDebug::LogError("RigidBodyのアタッチされていない子オブジェクトがあります");
        } else if (!bone) {
            LiveDebug::LogError("アバターに\"" + boneName + "\"に該当するボーンが存在しません");
        } else {
            pairs.push_back({body, bone});
        }
    }
}

void SameBoneToPhysic::OnFixedUpdate() {
    for (const auto& [body, bone] : pairs) {
        if (!body || !bone) continue;
        body->MoveTo(bone->transform.Position());
        body->TurnTo(bone->transform.Rotation());
    }
}

}  // namespace selvik
