#pragma once

#include "platform/scene/scene_object.h"

namespace selvik {

/// Puts a copy of the template with that text into the scene. It may name `files` and the built-in assets.
SceneObject& SpawnYaml(const std::string& yaml, std::map<std::string, std::string> files = {});

/// A venue of built-in shapes that uses all that a show does, with a main camera in the seats. The performers are
/// skinned balls, as heavy to draw as real ones.
SceneObject& BuildConcert(int seats);

}  // namespace selvik
