#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace selvik {

enum class RuntimePlatform { MacOs, Windows, Ios, Android, Other };

namespace CoreShareUtil {

/// The built-in text "selvik_live_version", or "1.3.0".
std::string GetLiveVersion();
/// The name of a platform's folder of content.
std::optional<std::string> GetPlatformForAssetBundles(RuntimePlatform platform);
std::string GetPlatformName();

}  // namespace CoreShareUtil

namespace ApplicationUtil {

inline std::string GetApplicationVersion() { return CoreShareUtil::GetLiveVersion(); }
/// -1, 0 or 1. Only as many fields count as `left` has, and one that is missing or no number counts as 0.
int CompareVersion(std::string_view left, std::string_view right);
/// Whether an event visit is running. Main thread only.
bool IsInGame();

}  // namespace ApplicationUtil

namespace ProductDefines {
inline std::string GetProductCatalogName() { return "selvik-android"; }
}  // namespace ProductDefines

namespace CommonCacheConstants {
constexpr char KEY_PREFIX[] = "SelvikLive";
}  // namespace CommonCacheConstants

}  // namespace selvik
