/*
 * Sets up logging, frame rate and sleep, then creates the two persistent manager objects and hooks
 * the texture cache's clearing into the scene manager.
 */
#include "core/app/application_initializer.h"

#include "core/content/asset_load_manager.h"
#include "core/download/texture_downloader.h"
#include "core/scenes/scene_manager.h"
#include "core/util/resources_util.h"
#include "core/util/scene_object_util.h"
#include "platform/base/log.h"
#include "platform/render/screen.h"

namespace selvik {

void ApplicationInitializer::Initialize() {
    Log::SetEnabled(false);
    Screen::SetTargetFrameRate(60);
    Screen::SetNeverSleep(true);

    InstantiateObject("Prefabs/RuntimeInitializeOnLoad/ApplicationManager");
    InstantiateObject("Prefabs/RuntimeInitializeOnLoad/AssetLoadManager");
    // Comes after the AssetLoadManager template has been instantiated.
    AssetLoadManager::Initialize();
    SelvikSceneManager::Instance().RegisterHookOfInitialize(TextureDownloader::CacheClear);
}

// The copy is marked persistent before the reference is handed out, so a scene change does not
// take it away.
SceneObject& ApplicationInitializer::InstantiateObject(const std::string& templatePath) {
    auto& object = SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate(templatePath));
    object.MakePersistent();
    return object;
}

}  // namespace selvik
