#pragma once

#include "platform/timeline/animation_track.h"
#include "platform/timeline/director.h"

namespace selvik {

/// A kind of animation track that binds itself at run time, to an animator that only exists once the show runs (an
/// avatar's body, face or generic animator, or a mover object). The animation track's playback then drives it.
struct BaseAnimationTrack {
    /// Sets the director's binding of `track` for itself, and may follow the `Stopped` of `instance`, the director
    /// whose stop ends the timeline's instance.
    void (*initialize)(Director& director, const TimelineTrack& track, const Director& instance) = nullptr;
    TrackKind kind;

    /// Enters the kind, for timelines and for `InitializeTracks`.
    static void Add(const BaseAnimationTrack& row);
    /// Nothing for a kind that is no such track.
    static const BaseAnimationTrack* Find(const TrackKind* kind);
    /// Once per unmuted output of the director's timeline of such a kind, in output order, right after the
    /// timeline's instance is made. A director nested in the instance names its root as `instance`: a control track
    /// only evaluates it, so it never tells a stop of its own, and what its tracks took is handed back as the
    /// instance ends.
    static void InitializeTracks(Director& director, const Director& instance);
    static void InitializeTracks(Director& director) { InitializeTracks(director, director); }
};

/// A row: the animation track's clips and mixing, with `Settings` for what the kind finds its animator by.
template <class Settings = NoTrackData>
constexpr BaseAnimationTrack BaseAnimationTrackOf(std::string_view name,
                                                  void (*initialize)(Director&, const TimelineTrack&,
                                                                     const Director&)) {
    return {initialize, TrackKindOf<AnimationTrackClip, AnimationMixer, Settings>(name, true)};
}

}  // namespace selvik
