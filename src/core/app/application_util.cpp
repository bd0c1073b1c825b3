/*
 * Answers questions about the running application: its version, the content name of a platform,
 * how two versions compare and whether a visit is running.
 */
#include "core/app/application_util.h"

#include "core/visit/visit_markers.h"
#include "platform/assets/asset_store.h"
#include "platform/scene/search.h"
#include "platform/text/numbers.h"

namespace selvik {

std::string CoreShareUtil::GetLiveVersion() {
    // Read past the store's cache, which is for the main thread alone.
    return std::string(Trim(AssetStore::BuiltIn().Read("selvik_live_version.txt").value_or("1.3.0")));
}

std::optional<std::string> CoreShareUtil::GetPlatformForAssetBundles(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::MacOs:
            return "OSX";
        case RuntimePlatform::Windows:
            return "Windows";
        case RuntimePlatform::Ios:
            return "iOS";
        case RuntimePlatform::Android:
            return "Android";
        default:
            return {};
    }
}

// The same on every host. Android has a name in the switch above, so value() cannot throw here.
std::string CoreShareUtil::GetPlatformName() { return GetPlatformForAssetBundles(RuntimePlatform::Android).value(); }

int ApplicationUtil::CompareVersion(std::string_view left, std::string_view right) {
    const auto leftFields = Split(left, '.');
    auto rightFields = Split(right, '.');
    // Cuts or pads the right side to the length of the left. "1.3" against "1.3.5" therefore gives
    // 0, while "1.3.5" against "1.3" compares 5 with 0 and gives 1. Swapping the arguments does
    // not always just flip the sign.
    rightFields.resize(leftFields.size());
    for (std::size_t i = 0; i < leftFields.size(); ++i) {
        const int a = ParseNumber<int>(leftFields[i]).value_or(0), b = ParseNumber<int>(rightFields[i]).value_or(0);
        // Fields compare as numbers, so "1.10" is above "1.9".
        if (a != b) return a < b ? -1 : 1;
    }
    return 0;
}

bool ApplicationUtil::IsInGame() { return FindComponent<IInGameMarker>() != nullptr; }

}  // namespace selvik
