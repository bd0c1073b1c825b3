#pragma once

#include "platform/scene/scene_object.h"

// Searches through the loaded scenes and then the persistent objects, depth first in child order. They are indexed,
// so they cost what they find and not what the scenes hold.

namespace selvik {

namespace detail {

/// Remembers which classes of component are a given class or interface.
struct TypeQuery {
    enum class Verdict : std::uint8_t { Unknown, Matches, Differs };

    std::vector<Component*> All(Inactive inactive);
    Component* First(Inactive inactive);

    bool (*matches)(Component*);
    std::vector<Verdict> verdicts;
};

template <class T>
inline TypeQuery typeQuery{[](Component* component) { return dynamic_cast<T*>(component) != nullptr; }};

}  // namespace detail

/// `T` is a class or an interface. A disabled component on an active object is found.
template <class T>
T* FindComponent(Inactive inactive = Inactive::Skip) {
    return dynamic_cast<T*>(detail::typeQuery<T>.First(inactive));
}

template <class T>
std::vector<T*> FindComponents(Inactive inactive = Inactive::Skip) {
    std::vector<T*> found;
    for (auto* component : detail::typeQuery<T>.All(inactive)) found.push_back(dynamic_cast<T*>(component));
    return found;
}

SceneObject* FindObject(const std::string& name, Inactive inactive = Inactive::Skip);
std::vector<SceneObject*> FindObjectsWithTag(const std::string& tag, Inactive inactive = Inactive::Skip);

}  // namespace selvik
