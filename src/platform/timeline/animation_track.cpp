/*
 * Gathers the clips that have weight in a frame and hands them to the bound animator in a single
 * call, so that it can blend them.
 */
#include "platform/timeline/animation_track.h"

#include "platform/animation/animator.h"
#include "platform/timeline/builtin_tracks.h"

namespace selvik {

void AnimationMixer::ProcessFrame(const MixFrame& frame) {
    auto* animator = BoundAs<Animator>(frame.bound);
    if (!animator) return;
    // `samples` outlives the call, so the last frame's entries must go first.
    samples.clear();
    for (const auto& input : frame.inputs) {
        const auto& clip = input.clip->Data<AnimationTrackClip>().clip;
        if (clip && input.weight > 0) samples.push_back({clip, input.localTime, input.weight});
    }
    // When no clip has weight, the animator is not called at all.
    if (!samples.empty()) animator->Pose(samples);
}

const TrackKind& AnimationTrack() {
    static constexpr auto KIND =
        TrackKindOf<AnimationTrackClip, AnimationMixer>("AnimationTrack", true, BindingOn<Animator>);
    return KIND;
}

}  // namespace selvik
