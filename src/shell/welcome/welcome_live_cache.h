#pragma once

#include <cstdint>
#include <vector>

namespace selvik {

/// The welcome lives that the user has entered, in the order in which each was first watched. They outlive restarts;
/// logout clears them with the rest of the preferences.
class WelcomeLiveCache {
public:
    static constexpr char SHOWN_WELCOME_LIVE[] = "ShownWelcomeLive";

    /// Empty when nothing is stored, and also when the stored text is not a list of ids: nothing counts as watched
    /// then.
    static std::vector<std::int32_t> LoadShownLiveIds();
    /// Stores them as "3,1" and saves the preferences at once.
    static void SaveLiveIds(const std::vector<std::int32_t>& ids);
};

}  // namespace selvik
