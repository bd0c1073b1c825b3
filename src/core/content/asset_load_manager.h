#pragma once

#include "core/content/catalog.h"
#include "core/content/core_share_asset_loader.h"
#include "core/log/live_debug.h"
#include "core/singletons/singleton_component.h"
#include "platform/base/immortal.h"

namespace selvik {

class Bundle;

/// Loads the downloaded, encrypted content of the current title by logical path: a folder of `PathDefine`, a slash and
/// a name in any case. With `includeIPName` the path begins with the title's folder. Main thread only.
class AssetLoadManager final : public SingletonComponent<AssetLoadManager> {
public:
    /// Serves the tables, spectra and videos of `CoreShareAssetLoader` from the downloaded content, and has every scene
    /// change call `UnloadAll`.
    static void Initialize();
    /// The same for its two kinds of asset that belong to a higher layer.
    template <class Params, class TextureSettings>
    static void RegisterDelegates() {
        CoreShareAssetLoader::LoadCameraParamsDelegate<Params> = LoadCameraParamsRuntime<Params>;
        CoreShareAssetLoader::LoadAvatarMaterialDelegate<TextureSettings> = LoadAvatarMaterials<TextureSettings>;
    }

    /// Nothing when it cannot be loaded; the reason is logged, and a downloaded file that does not load is downloaded
    /// again before its next use. The bundle stays cached until `UnloadAll`.
    template <class T>
    static std::shared_ptr<T> LoadSelvikAssetFromAssetBundle(const std::string& assetBundleName,
                                                             bool includeIPName = false, bool forceReload = false) {
        std::shared_ptr<T> asset;
        Instance().WithAsset(assetBundleName, includeIPName, forceReload,
                             [&](AssetStore& store, const std::string& name) { asset = store.Load<T>(name); });
        return asset;
    }
    /// The built-in asset at the second path, unless the content has its own.
    template <class T>
    static std::shared_ptr<T> LoadAssetBundleOrDefaultObject(const std::string& customizedObjectPath,
                                                             const std::string& defaultObjectPath,
                                                             bool includeIPName = false, bool forceReload = false) {
        if (!Exists(customizedObjectPath)) return AssetStore::BuiltIn().Load<T>(defaultObjectPath);
        return LoadSelvikAssetFromAssetBundle<T>(customizedObjectPath, includeIPName, forceReload);
    }
    /// Whether the file is in the title's folder.
    static bool Exists(const std::string& assetBundleName);

    /// Makes a venue loadable through `Scenes` for the rest of the run, and gives the scene's name. Nothing when the
    /// file holds no scene. Throws when it is missing or cannot be decrypted or opened.
    static std::optional<std::string> LoadSceneFromAssetBundle(const std::string& assetBundleName);
    /// Has the file of a venue that does not load downloaded again before its next use.
    static void ForgetVenueFile(const std::string& assetBundleName);
    /// Forgets the cached bundles. What was loaded from them stays valid for whoever holds it.
    static void UnloadAll();

    static void LoadModel() { CoreShareAssetLoader::LoadModel(false); }
    template <class Params>
    static std::shared_ptr<Params> LoadCameraParams(const std::string& sceneName) {
        return CoreShareAssetLoader::LoadCameraParams<Params>(sceneName);
    }

private:
    using Items = std::vector<SelvikAssetCatalogItem>;

    /// All assets of one kind that a title has.
    template <class T>
    struct TitleAssets {
        /// False when they are this title's already.
        bool Load(const std::string& title, Items (SelvikAssetCatalog::*query)(const std::string&) const);

        /// Empty until all of them have loaded: the catalog may be another title's, and the files not yet there.
        std::string loadedIPName;
        /// With the logical path of each.
        std::vector<std::pair<std::string, std::shared_ptr<T>>> assets;
    };

    void WithAsset(const std::string& path, bool includeIPName, bool forceReload,
                   const std::function<void(AssetStore&, const std::string& name)>& load);

    static void LoadModelRuntime(const std::string& title);
    static std::optional<std::vector<float>> LoadSpectrumRuntime(const std::string& title, const std::string& fileName);
    static std::string GetVideoURL(const std::string& title, const std::string& videoPath);
    template <class Params>
    static std::shared_ptr<Params> LoadCameraParamsRuntime(const std::string& title, const std::string& sceneName);
    template <class TextureSettings>
    static std::shared_ptr<TextureSettings> LoadAvatarMaterials(const std::string& path) {
        return LoadSelvikAssetFromAssetBundle<TextureSettings>(path, true, true);
    }

    std::map<std::string, std::shared_ptr<Bundle>> assetBundleCache;
    /// The name of the scene in each scene bundle that has been loaded.
    std::map<std::string, std::string> loadedSceneList;
    TitleAssets<TextAsset> tables;
    TitleAssets<TextAsset> spectrumTextAssets;
};

template <class T>
bool AssetLoadManager::TitleAssets<T>::Load(const std::string& title,
                                            Items (SelvikAssetCatalog::*query)(const std::string&) const) {
    if (title == loadedIPName) return false;
    const auto items = (SelvikAssetCatalog::Current().*query)(title);
    assets.clear();
    for (const auto& item : items)
        if (auto asset = LoadSelvikAssetFromAssetBundle<T>(item.LocalFilePath(), true))
            assets.emplace_back(item.LocalFilePath(), std::move(asset));
    loadedIPName = !items.empty() && assets.size() == items.size() ? title : "";
    return true;
}

template <class Params>
std::shared_ptr<Params> AssetLoadManager::LoadCameraParamsRuntime(const std::string& title,
                                                                  const std::string& sceneName) {
    auto& cachedCameraParams = Immortal<TitleAssets<Params>>();
    cachedCameraParams.Load(title, &SelvikAssetCatalog::GetCameraParamsItems);
    for (const auto& [path, params] : cachedCameraParams.assets)
        if (params->sceneName == sceneName) return params;
    LiveDebug::LogError("Unknown SceneName = " + sceneName);
    return cachedCameraParams.assets.empty() ? nullptr : cachedCameraParams.assets.front().second;
}

}  // namespace selvik
