#pragma once

#include "platform/render/texture.h"
#include "platform/scene/template.h"

/// The assets that come with the app. A missing one gives nothing.
namespace selvik::ResourcesUtil {

inline std::shared_ptr<Template> LoadTemplate(const std::string& path) {
    return AssetStore::BuiltIn().Load<Template>(path);
}

inline std::shared_ptr<Sprite> LoadSprite(const std::string& path) { return AssetStore::BuiltIn().Load<Sprite>(path); }

}  // namespace selvik::ResourcesUtil
