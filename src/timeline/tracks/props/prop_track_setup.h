#pragma once

#include "platform/timeline/director.h"
#include "timeline/tracks/props/binding_animator.h"

namespace selvik {

/// What the prop tracks share when their graph is built: the override controllers over the family's base controller,
/// the animators under every object that the track's clips bind, and their set-up, which has run once it exists.
/// It must outlive nothing of the director's graph.
struct PropTrackSetup {
    PropTrackSetup(Director& director, const TimelineTrack& track, BindingAnimatorControllers::DefaultClip defaultClip,
                   BindingAnimatorControllers::UniqueFields uniqueFields, const std::string& controllerPath,
                   std::string clipName);
    PropTrackSetup(const PropTrackSetup&) = delete;
    PropTrackSetup& operator=(const PropTrackSetup&) = delete;

    BindingAnimatorControllers animatorControllers;
    BindingAnimatorComponents animatorComponents;
    BindingAnimatorSetupper animatorSetupper;
};

}  // namespace selvik
