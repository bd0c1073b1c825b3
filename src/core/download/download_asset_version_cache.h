#pragma once

#include <string>

/// The catalog version of each content title's last complete download, kept in the preferences.
namespace selvik::DownloadAssetVersionCache {

/// Throws `std::invalid_argument` for a code that is no content title.
void SetVersion(const std::string& assetCode, const std::string& version);
/// Empty when there is none.
std::string GetVersion(const std::string& assetCode);
void ClearAllVersions();

}  // namespace selvik::DownloadAssetVersionCache
