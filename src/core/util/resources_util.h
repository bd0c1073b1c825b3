#pragma once

#include "platform/render/texture.h"
#include "platform/scene/template.h"

/// The assets that come with the app. A missing one gives nothing.
namespace selvik::ResourcesUtil {

inline std::shared_ptr<Template> LoadTemplate(const std::string& path) {
    return AssetStore::BuiltIn().Load<Template>(path);
}

/// For one without which the app is wrongly packaged. Throws `AssetError`.
inline std::shared_ptr<Template> RequireTemplate(const std::string& path) {
    if (auto found = LoadTemplate(path)) return found;
    throw AssetError("there is no built-in template \"" + path + "\"");
}

inline std::shared_ptr<Sprite> LoadSprite(const std::string& path) { return AssetStore::BuiltIn().Load<Sprite>(path); }

}  // namespace selvik::ResourcesUtil
