#include "core/scenes/venue_scene.h"

#include "core/content/asset_load_manager.h"
#include "core/content/path_define.h"
#include "core/log/live_debug.h"
#include "core/popups/popup_director.h"
#include "core/scenes/scene_manager.h"
#include "platform/base/log.h"

namespace selvik {
namespace {

constexpr char MESSAGE_FAILED[] = "エラーが発生しました。";
constexpr char MESSAGE_DAMAGED[] =
    "会場のデータを読み込めませんでした\nもう一度入場すると\nデータをダウンロードし直します";

Task<bool> AddVenue(const Scene& scene, bool& isDamaged) {
    try {
        const auto sceneName = AssetLoadManager::LoadSceneFromAssetBundle(scene.fileName);
        if (!sceneName) co_return false;
        co_await SelvikSceneManager::Instance().AddSceneAndActive(*sceneName);
        co_return true;
    } catch (...) {
        LiveDebug::LogError("The venue " + scene.fileName +
                            " cannot be loaded: " + ErrorText(std::current_exception()));
    }
    // The file is there, or it would not have been decrypted; what it holds does not load.
    isDamaged = AssetLoadManager::Exists(PathDefine::Scenes + "/" + scene.fileName);
    if (isDamaged) AssetLoadManager::ForgetVenueFile(scene.fileName);
    co_return false;
}

}  // namespace

Task<bool> AddVenueSceneAndActive(RecordPtr<Scene> scene, std::function<void()> onFailed, VenueFailurePopup popup) {
    bool isDamaged = false;
    if (!scene || scene->fileName.empty()) {
        LiveDebug::LogError("No venue is named");
    } else if (co_await AddVenue(*scene, isDamaged)) {
        co_return true;
    }
    if (!isDamaged && popup == VenueFailurePopup::OnlyForDamage) {
        if (onFailed) onFailed();
        co_return false;
    }
    PopupDirector::Instance().CreatePopup(
        {.Body = isDamaged ? MESSAGE_DAMAGED : MESSAGE_FAILED, .ButtonLabel1 = "OK", .Action1 = std::move(onFailed)});
    co_return false;
}

}  // namespace selvik
