#pragma once

#include <string>

namespace selvik {

class SceneObject;

namespace ApplicationInitializer {

/// Set by whoever runs the whole start-up, at its end.
inline bool isInitialized = false;

/// Sets the engine's switches, makes the core's managers and registers their scene hooks. Once in a process.
void Initialize();
/// Makes a copy of a built-in template that outlives every scene. Throws `AssetError` when there is no such template.
SceneObject& InstantiateObject(const std::string& templatePath);

}  // namespace ApplicationInitializer
}  // namespace selvik
