#pragma once

#include "platform/scene/scene_object.h"

namespace selvik {

/// Spawns a rig of hips, head, eyes and feet, with the meshes "Face" (which has morphs) and "Body" (which has none).
/// `components` is more YAML for its root, and `children` more entries for its list of children.
SceneObject& SpawnSmallAvatar(const std::string& components, const std::string& children = "",
                              std::map<std::string, std::string> files = {});

/// The weight of one of the face's morphs: First, Blink, Smile, Half, Brow, Grin, Blush, A or O.
float MorphWeight(SceneObject& avatar, std::string_view morph);

}  // namespace selvik
