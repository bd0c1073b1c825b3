#include "timeline/registry.h"

#include "platform/scene/template.h"
#include "timeline/binding/timeline_binding.h"
#include "timeline/lights/sync_action_stage_light.h"
#include "timeline/setlist/root_timeline.h"
#include "timeline/setlist/sync_action_time_line.h"

namespace selvik {

void RegisterShow() {
    ComponentRegistry::Add<RootTimeline, TimelineReceiver, SyncActionTimeLineControl>();
    ComponentRegistry::Add<SyncActionStageLightControl>();
    ComponentRegistry::Add<TimelineEffectNameComponent>();
    TrackKinds::Add(TimelineEffectNameTrack());
}

}  // namespace selvik
