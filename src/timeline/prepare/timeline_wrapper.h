#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/content/content_assets.h"
#include "platform/scene/template.h"
#include "platform/tasks/routine.h"
#include "platform/timeline/director.h"

namespace selvik {

/// The timeline templates of the visit's set list, loaded once before the show, so that the show only instantiates
/// what is already in memory. Each preparation refills it.
namespace TimeLinePlayableCache {

/// One per set-list entry in set-list order; nothing where an entry's template could not be loaded.
std::vector<std::shared_ptr<Template>>& TimelineTemplates();
/// The file name of every entry's stage-effect template, in the same order; empty for entries without one.
std::vector<std::string>& StageEffectObjectNames();

/// One entry per frame.
Routine CachePlayables(std::vector<PlayableInfo> playableInfos);

}  // namespace TimeLinePlayableCache

/// Prepares every timeline of the visit's set list before the show: makes the stage-effect objects in the venue,
/// loads the templates, binds their directors to the venue and mutes what this client must not play. Binding and
/// muting sit in the templates, so every instance the set-list player makes carries them.
namespace TimelineWrapper {

inline constexpr char CACHE_GONE_ERROR[] = "Timelineのキャッシュが消えています";

/// `isAudioEnabled`: whether this client plays the timelines' audio; `isMotionEnabled`: whether they animate the
/// performers' bodies.
Routine Initialize(std::vector<PlayableInfo> playableInfos, bool isAudioEnabled, bool isMotionEnabled);
/// Mutes tracks of `director` and of every director below it, inactive ones too. Only the engine's own audio track
/// and the avatar animation track count; kinds of their own are left alone.
void SetTracksEnabled(Director& director, bool isAudioEnabled, bool isMotionEnabled);
/// Nothing when the template cannot be loaded. Otherwise the copy bears the template's own name.
SceneObject* CreateTimelineEffect(const std::string& effectPath);

}  // namespace TimelineWrapper

}  // namespace selvik
