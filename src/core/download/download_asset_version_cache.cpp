/*
 * Stores one version string per content title, under a key of its own, and a comma-separated list
 * of the titles that have one. The list is what lets ClearAllVersions find the keys again.
 */
#include "core/download/download_asset_version_cache.h"

#include "core/content/ip_define.h"
#include "platform/device/preferences.h"
#include "platform/text/pieces.h"

namespace selvik::DownloadAssetVersionCache {
namespace {

constexpr char LIST_KEY[] = "assetcode_list";

// "corvi" gives "download_corvi". The prefix also keeps a title's key apart from the list's key.
std::string VersionKey(std::string_view assetCode) { return "download_" + std::string(assetCode); }

}  // namespace

void SetVersion(const std::string& assetCode, const std::string& version) {
    // A code with a comma would split into two list entries, and its version key would then not be
    // found when clearing.
    if (!IPDefine::IsValidIPName(assetCode)) throw std::invalid_argument("not a content title: " + assetCode);
    Preferences::SetString(VersionKey(assetCode), version);
    const auto list = Preferences::GetString(LIST_KEY);
    // A title is listed once, however often its version changes.
    if (std::ranges::count(Split(list, ','), assetCode) == 0)
        Preferences::SetString(LIST_KEY, list.empty() ? assetCode : list + "," + assetCode);
    Preferences::Save();
}

std::string GetVersion(const std::string& assetCode) { return Preferences::GetString(VersionKey(assetCode)); }

void ClearAllVersions() {
    const auto list = Preferences::GetString(LIST_KEY);
    if (list.empty()) return;
    for (const auto assetCode : Split(list, ',')) Preferences::Delete(VersionKey(assetCode));
    Preferences::Delete(LIST_KEY);
    Preferences::Save();
}

}  // namespace selvik::DownloadAssetVersionCache
