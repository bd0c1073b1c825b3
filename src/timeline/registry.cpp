#include "timeline/registry.h"

#include "platform/scene/template.h"
#include "timeline/binding/timeline_binding.h"

namespace selvik {

void RegisterShow() {
    ComponentRegistry::Add<TimelineEffectNameComponent>();
    TrackKinds::Add(TimelineEffectNameTrack());
}

}  // namespace selvik
