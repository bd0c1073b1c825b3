#include "live/exits/live_exit.h"

#include "core/visit/in_game_option.h"

namespace selvik {

bool LiveExit::Begin() {
    // The visit's option holder lives as long as its event scene, so it tells one visit from the next.
    static Ref<LiveSceneSingletonBase<InGameOption>> exited;
    const auto& visit = InGameOptionObject::Instance;
    if (!visit) return true;
    if (exited && exited.Get() == visit.Get()) return false;
    exited = visit;
    return true;
}

}  // namespace selvik
