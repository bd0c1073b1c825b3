#include "core/scenes/venue_scene.h"

#include "core/content/asset_load_manager.h"
#include "core/log/live_debug.h"
#include "core/scenes/scene_manager.h"
#include "platform/base/log.h"

namespace selvik {

Task<bool> AddVenueSceneAndActive(RecordPtr<Scene> scene) {
    if (!scene || scene->fileName.empty()) {
        LiveDebug::LogError("No venue is named");
        co_return false;
    }
    try {
        const auto sceneName = AssetLoadManager::LoadSceneFromAssetBundle(scene->fileName);
        if (!sceneName) co_return false;
        co_await SelvikSceneManager::Instance().AddSceneAndActive(*sceneName);
        co_return true;
    } catch (...) {
        LiveDebug::LogError("The venue " + scene->fileName +
                            " cannot be loaded: " + ErrorText(std::current_exception()));
    }
    co_return false;
}

}  // namespace selvik
