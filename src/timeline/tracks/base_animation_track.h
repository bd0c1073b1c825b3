#pragma once

#include "platform/timeline/animation_track.h"
#include "platform/timeline/director.h"

namespace selvik {

/// A kind of animation track that binds itself at run time, to an animator that only exists once the show runs (an
/// avatar's body, face or generic animator, or a mover object). The animation track's playback then drives it.
struct BaseAnimationTrack {
    /// Sets the director's binding of `track` for itself, and may follow the director's `Stopped`.
    void (*initialize)(Director& director, const TimelineTrack& track) = nullptr;
    TrackKind kind;

    /// Enters the kind, for timelines and for `InitializeTracks`.
    static void Add(const BaseAnimationTrack& row);
    /// Nothing for a kind that is no such track.
    static const BaseAnimationTrack* Find(const TrackKind* kind);
    /// Once per unmuted output of the director's timeline of such a kind, in output order, right after the
    /// timeline's instance is made.
    static void InitializeTracks(Director& director);
};

/// A row: the animation track's clips and mixing, with `Settings` for what the kind finds its animator by.
template <class Settings = NoTrackData>
constexpr BaseAnimationTrack BaseAnimationTrackOf(std::string_view name,
                                                  void (*initialize)(Director&, const TimelineTrack&)) {
    return {initialize, TrackKindOf<AnimationTrackClip, AnimationMixer, Settings>(name, true)};
}

}  // namespace selvik
