#include "timeline/event_scene/shader_warm_up_util.h"

#include <filesystem>

#include "core/content/asset_load_manager.h"
#include "core/content/path_define.h"
#include "platform/render/scene_drawing.h"

namespace selvik {

void ShaderWarmUpUtil::WarmupByShaderVariantCollection(const std::string& baseAssetPath) {
    const auto path = PathDefine::ScriptableObjectsShaderVariantCollections + "/" +
                      std::filesystem::path(baseAssetPath).stem().string() + "_svc";
    // Asked first, since the loader reports what it cannot find and a venue need not have one.
    if (!AssetLoadManager::Exists(path)) return;
    if (const auto collection = AssetLoadManager::LoadSelvikAssetFromAssetBundle<ShaderVariantCollection>(path))
        collection->WarmUp();
}

}  // namespace selvik
