#pragma once

#include "platform/scene/scene_object.h"

namespace selvik {

/// Keeps the lists behind the searches of search.h. It holds exactly what is in a scene.
class ObjectIndex {
public:
    static void Add(SceneObject& object);
    static void Remove(SceneObject& object);
    static void Add(Component& component);
    static void Remove(Component& component);
};

}  // namespace selvik
