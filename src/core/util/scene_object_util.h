#pragma once

#include "platform/scene/template.h"

namespace selvik {

namespace SceneObjectUtil {

/// Where a copy goes. The pose is local.
struct Placement {
    SceneObject* parent = nullptr;
    Vec3 position{};
    Quat rotation{};
    /// Matters only for a scale that is not reset: the parent's is then divided out.
    bool worldPositionStays = true;
    bool resetScale = true;
};

SceneObject& Instantiate(const SceneObject& original, const Placement& placement = Placement());
inline SceneObject& Instantiate(const Template& original, const Placement& placement = Placement()) {
    return Instantiate(original.Root(), placement);
}

// These list inactive objects too, depth first in child order. Persistent objects are in no loaded scene.
std::vector<SceneObject*> GetRootObjects();
std::vector<SceneObject*> GetHierarchyObjects();
std::vector<Transform*> GetHierarchyTransforms();
/// Starts with `node` itself, like the next one.
std::vector<SceneObject*> GetChildrenRecursive(SceneObject& node);
std::vector<SceneObject*> GetParentRecursive(SceneObject& node);

/// "Stage/Truss/Lamp"
std::string GetHierarcheyPath(const SceneObject& node);

}  // namespace SceneObjectUtil

namespace TransformExtension {

/// Looks at `node`, its first child, that one's first child, and so on.
template <class T>
T* GetRootComponentInChildren(const SceneObject& node) {
    T* found = node.GetComponent<T>();
    return found || node.ChildCount() == 0 ? found : GetRootComponentInChildren<T>(node.Child(0));
}

/// The first active object of that name at or below `node`.
SceneObject* findChildByName(SceneObject& node, std::string_view name);
/// `candidates`, and then every descendant of `node`.
std::vector<SceneObject*> getAllChildren(SceneObject& node, std::vector<SceneObject*> candidates = {});

}  // namespace TransformExtension
}  // namespace selvik
