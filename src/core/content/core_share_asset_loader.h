#pragma once

#include <functional>
#include <optional>

#include "core/content/ip_define.h"
#include "core/content/path_define.h"
#include "platform/assets/fields.h"

/// Where the stage and the show ask for the current title's data. Each request goes to a hook, which
/// `AssetLoadManager` points at the downloaded content; without one, the built-in assets are read. The templates take
/// the class of the asset, which belongs to a higher layer. Main thread only.
namespace selvik::CoreShareAssetLoader {

constexpr int SPECTRUM_CORRECTION_VALUE = 1'000'000;

// `title` is in its folder form.
inline std::function<void(const std::string& title)> LoadModelDelegate;
inline std::function<std::optional<std::vector<float>>(const std::string& title, const std::string& fileName)>
    LoadSpectrumDelegate;
inline std::function<std::string(const std::string& title, const std::string& videoPath)> GetVideoURLDelegate;
template <class Params>
inline std::function<std::shared_ptr<Params>(const std::string& title, const std::string& sceneName)>
    LoadCameraParamsDelegate;
template <class TextureSettings>
inline std::function<std::shared_ptr<TextureSettings>(const std::string& path)> LoadAvatarMaterialDelegate;

/// Loads the master tables, unless they are this title's already. `forceReload` concerns only built-in tables.
void LoadModel(bool forceReload = false);
/// Replaces the records of that class. An unknown class is logged.
void CreateModelFromTSV(std::string_view className, std::string_view content);

/// `fileName` ends in ".txt".
std::optional<std::vector<float>> LoadSpectrum(const std::string& fileName);
/// The values of a spectrum file. Throws `JsonError`.
std::vector<float> DecodeSpectrum(std::string_view jsonText);
/// The path of the downloaded file. Throws when the content has no such video.
std::string GetVideoURL(const std::string& videoPath);

template <class Params>
std::shared_ptr<Params> LoadCameraParams(const std::string& sceneName) {
    const auto title = IPDefine::GetIPNameCamel();
    if (const auto& hook = LoadCameraParamsDelegate<Params>) return hook(title, sceneName);
    return AssetStore::BuiltIn().Load<Params>(
        PathDefine::ResourcePath(title, PathDefine::ScriptableObjectsCameraParams + "/" + sceneName));
}

/// The asset's `settings`, or nothing.
template <class TextureSettings>
std::optional<decltype(TextureSettings::settings)> LoadAvatarMaterials(const std::string& path) {
    const auto& hook = LoadAvatarMaterialDelegate<TextureSettings>;
    const auto asset = hook ? hook(path) : AssetStore::BuiltIn().Load<TextureSettings>(path);
    if (!asset) return {};
    return asset->settings;
}

}  // namespace selvik::CoreShareAssetLoader
