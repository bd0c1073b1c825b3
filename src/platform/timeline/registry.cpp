/*
 * Start-up wiring for timelines: it must run before one is loaded, since a track whose kind was
 * never entered fails to read.
 */
#include "platform/timeline/registry.h"

#include "platform/scene/template.h"
#include "platform/timeline/builtin_tracks.h"
#include "platform/timeline/director.h"

namespace selvik {

void RegisterTimeline() {
    Director::RunEveryFrame();
    ComponentRegistry::Add<Director>();
    for (const auto* kind : {&AnimationTrack(), &ActivationTrack(), &AudioTrack(), &ControlTrack()})
        TrackKinds::Add(*kind);
}

}  // namespace selvik
