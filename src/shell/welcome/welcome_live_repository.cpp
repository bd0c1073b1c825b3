/*
 * Splits the master's welcome lives by the ids in the cache and adds an id once its live is
 * watched; both read the cache afresh.
 */
#include "shell/welcome/welcome_live_repository.h"

#include <algorithm>

#include "shell/welcome/welcome_live_cache.h"

namespace selvik {

IWelcomeLiveRepository::WelcomeLives WelcomeLiveRepository::GetWelcomeLives() {
    const auto watchedIds = WelcomeLiveCache::LoadShownLiveIds();
    WelcomeLives lives;
    // Both names refer into `lives`: with id 7 watched, records 5, 7, 9 return as {5, 9} and {7}.
    auto& [notWatched, watched] = lives;
    for (const auto& live : WelcomeLiveOutgame::Records())
        (std::ranges::find(watchedIds, live->id) != watchedIds.end() ? watched : notWatched).push_back(live);
    return lives;
}

void WelcomeLiveRepository::SaveShownWelcomeLive(std::int32_t liveId) {
    auto ids = WelcomeLiveCache::LoadShownLiveIds();
    if (std::ranges::find(ids, liveId) != ids.end()) return;
    ids.push_back(liveId);
    WelcomeLiveCache::SaveLiveIds(ids);
}

}  // namespace selvik
