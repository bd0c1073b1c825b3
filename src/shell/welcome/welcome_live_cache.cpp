/*
 * Keeps a list of ids as comma-separated text under one preferences key; `LoadShownLiveIds` reads
 * back what `SaveLiveIds` wrote, in the same order.
 */
#include "shell/welcome/welcome_live_cache.h"

#include <charconv>
#include <string>
#include <string_view>

#include "platform/device/preferences.h"

namespace selvik {

std::vector<std::int32_t> WelcomeLiveCache::LoadShownLiveIds() {
    const auto text = Preferences::GetString(SHOWN_WELCOME_LIVE);
    std::vector<std::int32_t> ids;
    std::string_view rest = text;
    while (true) {
        const auto comma = rest.find(',');
        // For "3,1" the first round takes "3"; the second finds no comma, and `substr` with `npos`
        // takes all of "1".
        const auto piece = rest.substr(0, comma);
        std::int32_t id = 0;
        const auto* end = piece.data() + piece.size();
        // `from_chars` skips no leading blanks, so "3, 1" gives an empty list.
        const auto [stop, error] = std::from_chars(piece.data(), end, id);
        // One piece that is not a whole number spoils the list, an empty text included.
        if (piece.empty() || error != std::errc() || stop != end) return {};
        ids.push_back(id);
        if (comma == std::string_view::npos) return ids;
        rest.remove_prefix(comma + 1);
    }
}

void WelcomeLiveCache::SaveLiveIds(const std::vector<std::int32_t>& ids) {
    std::string text;
    for (const auto id : ids) {
        if (!text.empty()) text += ',';
        text += std::to_string(id);
    }
    Preferences::SetString(SHOWN_WELCOME_LIVE, text);
    Preferences::Save();
}

}  // namespace selvik
