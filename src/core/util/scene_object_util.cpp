/*
 * Copies scene objects into place and walks the object tree up and down. The hierarchy lists build
 * on each other: the roots of the scenes, then a walk below each root, then the transforms of what
 * it met. They hold plain pointers that own nothing, so a list is a snapshot to use before objects
 * are destroyed.
 */
#include "core/util/scene_object_util.h"

#include "platform/scene/scenes.h"

namespace selvik {

SceneObject& SceneObjectUtil::Instantiate(const SceneObject& original, const Placement& placement) {
    auto& copy = original.Instantiate(placement.parent);
    auto& transform = copy.transform;
    transform.SetLocalPosition(placement.position);
    transform.SetLocalRotation(placement.rotation);
    if (placement.resetScale) {
        transform.SetLocalScale(Vec3(1));
    } else if (placement.parent && placement.worldPositionStays) {
        // Under a parent of scale 2, a local scale of 1 becomes 0.5. An axis on which the parent's
        // scale is 0 stays as it is, since it cannot be divided out.
        const Vec3 inherited = placement.parent->transform.Scale();
        Vec3 scale = transform.LocalScale();
        for (int axis = 0; axis < 3; ++axis)
            if (inherited[axis] != 0) scale[axis] /= inherited[axis];
        transform.SetLocalScale(scale);
    }
    return copy;
}

std::vector<SceneObject*> SceneObjectUtil::GetRootObjects() {
    std::vector<SceneObject*> roots;
    for (const auto* scene : Scenes::All())
        for (const auto& root : scene->Roots()) roots.push_back(root.get());
    return roots;
}

std::vector<SceneObject*> SceneObjectUtil::GetHierarchyObjects() {
    std::vector<SceneObject*> objects;
    for (auto* root : GetRootObjects())
        root->Walk(Inactive::Include, [&](SceneObject& object) { objects.push_back(&object); });
    return objects;
}

std::vector<Transform*> SceneObjectUtil::GetHierarchyTransforms() {
    std::vector<Transform*> transforms;
    for (auto* object : GetHierarchyObjects()) transforms.push_back(&object->transform);
    return transforms;
}

std::vector<SceneObject*> SceneObjectUtil::GetChildrenRecursive(SceneObject& node) {
    // Seeds the list with `node`, because the walk adds only what is below it.
    return TransformExtension::getAllChildren(node, {&node});
}

std::vector<SceneObject*> SceneObjectUtil::GetParentRecursive(SceneObject& node) {
    std::vector<SceneObject*> chain;
    for (auto* object = &node; object; object = object->Parent()) chain.push_back(object);
    return chain;
}

std::string SceneObjectUtil::GetHierarcheyPath(const SceneObject& node) {
    return node.Parent() ? GetHierarcheyPath(*node.Parent()) + "/" + node.Name() : node.Name();
}

SceneObject* TransformExtension::findChildByName(SceneObject& node, std::string_view name) {
    // An inactive object hides its whole branch, even active children of the right name. Parents
    // above the starting node are not checked.
    if (!node.IsActiveSelf()) return nullptr;
    if (node.Name() == name) return &node;
    for (const auto& child : node.Children())
        if (auto* found = findChildByName(*child, name)) return found;
    return nullptr;
}

std::vector<SceneObject*> TransformExtension::getAllChildren(SceneObject& node, std::vector<SceneObject*> candidates) {
    for (const auto& child : node.Children())
        child->Walk(Inactive::Include, [&](SceneObject& object) { candidates.push_back(&object); });
    return candidates;
}

}  // namespace selvik
