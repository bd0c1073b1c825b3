#pragma once

#include <span>

#include "platform/scene/scene_object.h"
#include "platform/timeline/timeline.h"

namespace selvik {

class Director;

/// One clip of a track as a frame finds it.
struct ClipInput {
    int index = 0;
    const TimelineClip* clip = nullptr;
    float weight = 0;
    /// Seconds into the clip's source.
    double localTime = 0;
};

/// What one evaluation hands a mixer.
struct MixFrame {
    /// The director's, which is the track's.
    double time = 0;
    /// Whatever the director binds the track to.
    Tracked* bound = nullptr;
    /// The clips under way, in clip order.
    std::span<const ClipInput> inputs;
};

/// Mixes the clips of one track in one director, from the moment the director builds its graph until it drops it.
class TrackMixer {
public:
    virtual ~TrackMixer() = default;

    /// Where a mixer finds what it drives other than by the track's binding.
    virtual void OnCreate(Director& /*director*/, const TimelineTrack& /*track*/) {}
    virtual void OnGraphStart() {}
    /// When the director drops the graph: at a stop, at a change of timeline, and when it goes.
    virtual void OnGraphStop() {}
    virtual void OnClipPlay(const ClipInput& /*input*/) {}
    virtual void OnClipPause(const ClipInput& /*input*/) {}
    virtual void ProcessFrame(const MixFrame& frame) = 0;
};

/// The track's binding as a `T`: the object itself, or its component.
template <class T>
T* BoundAs(Tracked* bound) {
    if (auto* found = dynamic_cast<T*>(bound)) return found;
    if constexpr (std::derived_from<T, Component>)
        if (auto* object = dynamic_cast<SceneObject*>(bound)) return object->GetComponent<T>();
    return nullptr;
}

/// For `TrackKind::binds`: what a track of the kind is bound to when it names `object`.
template <class T>
Tracked* BindingOn(SceneObject& object) {
    if constexpr (std::same_as<T, SceneObject>) {
        return &object;
    } else {
        return object.GetComponent<T>();
    }
}

}  // namespace selvik
