/*
 * Serves the current title's tables, spectra and video paths, passing the title along to whichever
 * hook is set. Only the tables have a built-in source here: `LoadModel` reads them itself when it
 * has no hook. `GetVideoURL` needs its hook set beforehand, since calling an empty `std::function`
 * throws.
 */
#include "core/content/core_share_asset_loader.h"

#include <nlohmann/json.hpp>

#include "core/log/live_debug.h"
#include "core/master/tables.h"
#include "platform/base/immortal.h"
#include "platform/base/json.h"

namespace selvik::CoreShareAssetLoader {
namespace {

struct BuiltInTables {
    std::string tsvLoadedIPName;
};

void LoadBuiltInTables(const std::string& title) {
    const auto folder = PathDefine::ResourcePath(title, PathDefine::DataTSV + "/");
    bool isAnyThere = false;
    for (const auto& table : TitleTables()) {
        const auto file = AssetStore::BuiltIn().Load<TextAsset>(folder + std::string(table.name));
        // A title may lack some tables; only having none of them is logged.
        if (!file) continue;
        table.create(ParseTable(file->text));
        isAnyThere = true;
    }
    if (!isAnyThere) LiveDebug::LogError("Required tsv files not found: " + folder);
}

}  // namespace

void LoadModel(bool forceReload) {
    const auto title = IPDefine::GetIPNameCamel();
    if (LoadModelDelegate) return LoadModelDelegate(title);
    // The exchange stands before `||` so that the title is recorded under `forceReload` as well.
    if (std::exchange(Immortal<BuiltInTables>().tsvLoadedIPName, title) != title || forceReload)
        LoadBuiltInTables(title);
}

void CreateModelFromTSV(std::string_view className, std::string_view content) {
    CreateRecords(TitleTables(), className, content);
}

std::optional<std::vector<float>> LoadSpectrum(const std::string& fileName) {
    if (!LoadSpectrumDelegate) return {};
    return LoadSpectrumDelegate(IPDefine::GetIPNameCamel(), fileName);
}

std::vector<float> DecodeSpectrum(std::string_view jsonText) {
    const auto document = ParseJson(jsonText);
    const auto target = document.find("target");
    // `find` gives `end()` for a document that is no object, so that is refused here too. An empty
    // array passes and gives no values.
    if (target == document.end() || !target->is_array() ||
        !std::ranges::all_of(*target, &nlohmann::json::is_number_integer))
        throw JsonError("a spectrum is {\"target\": [integers]}");
    std::vector<float> values;
    // The file holds millionths: 500000 becomes 0.5.
    for (const auto& value : *target) values.push_back(value.get<float>() / SPECTRUM_CORRECTION_VALUE);
    return values;
}

std::string GetVideoURL(const std::string& videoPath) {
    return GetVideoURLDelegate(IPDefine::GetIPNameCamel(), videoPath);
}

}  // namespace selvik::CoreShareAssetLoader
