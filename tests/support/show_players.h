#pragma once

#include "platform/scene/search.h"
#include "platform/timeline/director.h"
#include "timeline/setlist/root_timeline.h"

namespace selvik::show {

/// The set list's player of the live under way.
inline RootTimeline& Player() { return *FindComponent<RootTimeline>(); }

/// The director of the song under way, or the set list's own while none plays.
inline Director& Song() {
    auto* show = FindObject("Show");
    for (auto* director : show->GetComponentsInChildren<Director>())
        if (director != &Player().CurrentDirector() && director->IsPlaying()) return *director;
    return Player().CurrentDirector();
}

}  // namespace selvik::show
