/*
 * Adds a venue scene and turns the ways it can fail into a callback or a popup. `AddVenue` does
 * the loading and sorts the result into an `Outcome`; `AddVenueSceneAndActive` decides from that
 * how the failure is told.
 */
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

enum class Outcome { Loaded, Failed, Damaged };

// Errors from loading are caught and logged here, so the caller only has to deal with the outcome.
Task<Outcome> AddVenue(RecordPtr<Scene> scene) {
    if (!scene || scene->fileName.empty()) {
        LiveDebug::LogError("No venue is named");
        co_return Outcome::Failed;
    }
    try {
        const auto sceneName = AssetLoadManager::LoadSceneFromAssetBundle(scene->fileName);
        if (!sceneName) co_return Outcome::Failed;
        co_await SelvikSceneManager::Instance().AddSceneAndActive(*sceneName);
        co_return Outcome::Loaded;
    } catch (...) {
        LiveDebug::LogError(OneLine(
            "The venue " + scene->fileName + " cannot be loaded: " + ErrorText(std::current_exception()), 1000));
    }
    // The file is there, or it would not have been decrypted; what it holds does not load.
    if (!AssetLoadManager::Exists(PathDefine::Scenes + "/" + scene->fileName)) co_return Outcome::Failed;
    // Reached only after an exception with the file still present. Forgetting it is what makes the
    // next entry download it again.
    AssetLoadManager::ForgetVenueFile(scene->fileName);
    co_return Outcome::Damaged;
}

}  // namespace

Task<bool> AddVenueSceneAndActive(RecordPtr<Scene> scene, std::function<void()> onFailed, VenueFailurePopup popup) {
    const auto outcome = co_await AddVenue(std::move(scene));
    if (outcome == Outcome::Loaded) co_return true;
    // Damage gets a popup even with `OnlyForDamage`, as its message asks the fan to enter again.
    if (outcome == Outcome::Failed && popup == VenueFailurePopup::OnlyForDamage) {
        if (onFailed) onFailed();
        co_return false;
    }
    // The popup is not awaited: the caller gets false right away, and `onFailed` runs later, at
    // the tap on OK.
    PopupDirector::Instance().CreatePopup({.Body = outcome == Outcome::Damaged ? MESSAGE_DAMAGED : MESSAGE_FAILED,
                                           .ButtonLabel1 = "OK",
                                           .Action1 = std::move(onFailed)});
    co_return false;
}

}  // namespace selvik
