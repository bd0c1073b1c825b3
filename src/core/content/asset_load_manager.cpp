/*
 * Turns a logical path into an asset: the path becomes a scrambled file name in the download
 * folder, the file is decrypted and opened as a bundle, and the asset named like the file is taken
 * from it. Ordinary assets go through `WithAsset` and a cache that `UnloadAll` empties; venues
 * bypass that cache and are handed to `Scenes`. Both wrap the work in `Opening`, which drops the
 * sidecar of a file that is there but fails. `Initialize` has to run before `CoreShareAssetLoader`
 * can reach the downloaded tables, spectra and videos.
 */
#include "core/content/asset_load_manager.h"

#include "core/content/codecs.h"
#include "core/download/asset_download_manager.h"
#include "core/scenes/scene_manager.h"
#include "core/util/string_extensions.h"
#include "platform/assets/bundle.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/scene/scenes.h"
#include "platform/text/unicode.h"

namespace selvik {
namespace {

// The folder keeps its case and the name loses it, so `Stage/Ab01` and `Stage/AB01` share the
// entry `Stage/ab01`. The result also serves as the cipher's key path, where case matters.
std::string CacheKey(std::string_view path) { return std::string(FolderOf(path)) + Unicode::ToLower(FileNameOf(path)); }

std::string AssetName(std::string_view path) { return std::string(WithoutExtension(FileNameOf(path))); }

std::filesystem::path StoredPath(std::string_view path, bool includeIPName) {
    // Checked first, because the path is joined to the download folder and could otherwise lead
    // out of it.
    if (!IsSafeRelativePath(path)) throw AssetError("not a path inside the content: " + std::string(path));
    auto folder = AssetDownloadManager::DownloadBasePath();
    if (!includeIPName) folder /= IPDefine::GetIPNameCamel();
    return folder / FolderOf(path) / AlmondEye().Kanaloa(Unicode::ToLower(FileNameOf(path)));
}

std::string Decrypt(const std::filesystem::path& file, std::string_view keyPath) {
    auto bytes = ReadFile(file);
    if (!bytes) throw AssetError("cannot read " + file.string());
    const auto title = IPDefine::GetIPNameCamel();
    const auto& catalog = SelvikAssetCatalog::Current();
    // Either hash may be empty when the catalog has no such key material; `LocationFilter` then
    // takes that piece from the settings.
    return LocationFilter(catalog.GetHash(title, LocationFilter::KEY_PIECE_SIZE),
                          catalog.GetHash(title, LocationFilter::VECTOR_SIZE))
        .Reset(keyPath, std::move(*bytes));
}

/// A file of the current catalog that does not load is damaged: without its sidecar it is downloaded again before it is
/// next used. Under another title's catalog the keys are not its own, and nothing is said of the file.
void ForgetDamaged(const std::filesystem::path& stored) {
    const auto base = AssetDownloadManager::DownloadBasePath();
    const std::string relative = stored.lexically_relative(base);
    for (const auto& item : SelvikAssetCatalog::Current().assets) {
        if (item.filepath != relative) continue;
        std::error_code ignored;
        // `remove` gives true only if there was a sidecar, so repeated failures of one file are
        // logged once until it has a sidecar again.
        if (std::filesystem::remove(AssetDownloadManager::GetMd5Path(item), ignored))
            LiveDebug::LogError(OneLine(relative + " does not load, and is to be downloaded again", 1000));
        return;
    }
}

/// Runs `open` on a stored file, and forgets the download of one that is there but does not open.
template <class Open>
auto Opening(const std::filesystem::path& stored, Open open) {
    try {
        auto opened = open();
        if (!opened) ForgetDamaged(stored);
        return opened;
    } catch (...) {
        std::error_code unreadable;
        // A file that is not there has not been damaged, so only an existing one is forgotten.
        if (is_regular_file(stored, unreadable)) ForgetDamaged(stored);
        throw;
    }
}

// Only an `AssetError` of the bundle itself ends as null. Callers decrypt in the argument, before
// this `try` begins, so a read or cipher error goes past it to `Opening`.
std::shared_ptr<Bundle> Open(std::string zip, const std::string& shownAs) {
    try {
        return std::make_shared<Bundle>(std::move(zip));
    } catch (const AssetError& error) {
        LiveDebug::LogError("Failed to load AssetBundle!: " + shownAs);
        LiveDebug::LogError(error.what());
        return nullptr;
    }
}

std::optional<std::string> SceneOf(const Bundle& bundle, const std::string& bundleName) {
    if (auto named = bundle.FindAsset(AssetName(bundleName))) return named;
    // Without an asset of the bundle's name, the first `.yaml` at the top level names the scene;
    // files in folders are passed over.
    for (const auto& file : bundle.Files())
        if (FolderOf(file).empty() && ExtensionOf(file) == ".yaml") return AssetName(file);
    return {};
}

}  // namespace

void AssetLoadManager::Initialize() {
    SelvikSceneManager::Instance().RegisterHookOfInitialize(UnloadAll);
    CoreShareAssetLoader::LoadModelDelegate = LoadModelRuntime;
    CoreShareAssetLoader::LoadSpectrumDelegate = LoadSpectrumRuntime;
    CoreShareAssetLoader::GetVideoURLDelegate = GetVideoURL;
}

void AssetLoadManager::WithAsset(const std::string& path, bool includeIPName, bool forceReload,
                                 const std::function<void(AssetStore&, const std::string&)>& load) {
    if (path.empty()) return;
    const auto key = CacheKey(path);
    if (forceReload) assetBundleCache.erase(key);
    try {
        const auto cached = assetBundleCache.find(key);
        // Needed for a cached bundle too: `load` may still fail on its content, and `Opening` must
        // know which file to forget.
        const auto stored = StoredPath(path, includeIPName);
        const auto bundle = cached != assetBundleCache.end()
                                ? cached->second
                                : Opening(stored, [&] { return Open(Decrypt(stored, key), Unicode::ToLower(key)); });
        if (!bundle) return;
        assetBundleCache[key] = bundle;
        // A bundle without that asset is passed over in silence. The lambda returns true because
        // only a `load` that throws counts as damage, not an asset that comes back null.
        if (const auto name = bundle->FindAsset(AssetName(key)))
            Opening(stored, [&] {
                load(bundle->Assets(), *name);
                return true;
            });
    } catch (const std::exception& error) {
        LiveDebug::LogError(OneLine(path + ": " + error.what(), 1000));
    }
}

bool AssetLoadManager::Exists(const std::string& assetBundleName) {
    std::error_code unreadable;
    // The order matters: `StoredPath` throws for an unsafe path, while this answers false.
    return IsSafeRelativePath(assetBundleName) && is_regular_file(StoredPath(assetBundleName, false), unreadable);
}

std::optional<std::string> AssetLoadManager::LoadSceneFromAssetBundle(const std::string& assetBundleName) {
    auto& loaded = Instance().loadedSceneList;
    if (const auto found = loaded.find(assetBundleName); found != loaded.end()) return found->second;

    const auto file = StoredPath(PathDefine::Scenes + "/" + assetBundleName, false);
    // The name without its folder is enough as key path, because only its last two characters
    // enter the key.
    const auto bundle =
        Opening(file, [&] { return Open(Decrypt(file, Unicode::ToLower(assetBundleName)), file.string()); });
    if (!bundle) throw AssetError("the venue's file is no bundle: " + file.string());
    const auto scene = SceneOf(*bundle, assetBundleName);
    // Nothing is recorded in this case, so the next call reads the file again.
    if (!scene) {
        LiveDebug::LogError("Failed to load AssetBundle!: " + file.string());
        return {};
    }
    // The lambda shares ownership of the bundle, which is not in `assetBundleCache`, so the venue
    // stays loadable after `UnloadAll`.
    Scenes::Provide(*scene, [bundle, name = *scene] { return bundle->Assets().Load<Template>(name); });
    return loaded[assetBundleName] = *scene;
}

void AssetLoadManager::ForgetVenueFile(const std::string& assetBundleName) {
    if (IsSafeRelativePath(assetBundleName))
        ForgetDamaged(StoredPath(PathDefine::Scenes + "/" + assetBundleName, false));
}

void AssetLoadManager::UnloadAll() { Instance().assetBundleCache.clear(); }

void AssetLoadManager::LoadModelRuntime(const std::string& title) {
    auto& tables = Instance().tables;
    if (!tables.Load(title, &SelvikAssetCatalog::GetMasterFileItems)) return;
    // The exchange leaves `assets` empty and lets the text go after the loop, while `loadedIPName`
    // stays and spares the next call the work. After a partial load that name is empty: the tables
    // that came are used, and the next call loads the whole set again.
    for (const auto& [path, table] : std::exchange(tables.assets, {}))
        CoreShareAssetLoader::CreateModelFromTSV(StringExtensions::SnakeToUpperCamel(AssetName(path)), table->text);
}

std::optional<std::vector<float>> AssetLoadManager::LoadSpectrumRuntime(const std::string& title,
                                                                        const std::string& fileName) {
    auto& spectra = Instance().spectrumTextAssets;
    // The result does not matter here: newly loaded or kept, `assets` holds those of the title's
    // spectra that could be loaded.
    spectra.Load(title, &SelvikAssetCatalog::GetSpectrumFileItems);
    // The catalog has every bundle's name in lower case.
    const auto wanted = Unicode::ToLower(fileName);
    for (const auto& [path, spectrum] : spectra.assets)
        if (AssetName(path) + ".txt" == wanted) return CoreShareAssetLoader::DecodeSpectrum(spectrum->text);
    return {};
}

std::string AssetLoadManager::GetVideoURL(const std::string& title, const std::string& videoPath) {
    const auto& item = SelvikAssetCatalog::Current().GetVideoItem(title, videoPath);
    return std::string(WithoutExtension(AssetDownloadManager::DownloadPath(item).native())) + PathDefine::MP4;
}

}  // namespace selvik
