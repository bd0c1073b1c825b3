#pragma once

#include "platform/animation/animation_clip.h"
#include "platform/scene/template.h"

namespace selvik {

/// What a glTF or VRM file holds, in our space and facing +z. docs/animation.md says what becomes of what.
struct Model {
    /// PATH.vrm, .glb or .gltf. It is also found as a `Template` and as an `AnimationClip` under that path.
    static std::shared_ptr<Model> Load(AssetStore& store, const std::string& path);
    /// `file` is its path in `store`, from whose folder come the other files that it names. Throws `AssetError`, in
    /// time and memory that are bounded by the size of the files.
    static std::shared_ptr<Model> Import(std::string_view bytes, const std::string& file, const AssetStore& store);

    /// Its root is named after the file.
    std::shared_ptr<Template> objects;
    std::vector<std::shared_ptr<AnimationClip>> clips;
};

}  // namespace selvik
