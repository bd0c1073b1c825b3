#include "platform/animation/animator.h"
#include "platform/timeline/builtin_tracks.h"
#include "platform/timeline/track_mixer.h"

namespace selvik {
namespace {

struct AnimationTrackClip {
    std::shared_ptr<const AnimationClip> clip;

    SELVIK_DATA(AnimationTrackClip, clip)
};

/// Between clips the animator's controller has the object back.
class AnimationMixer : public TrackMixer {
    void ProcessFrame(Tracked* bound, std::span<const ClipInput> inputs) override {
        auto* animator = BoundAs<Animator>(bound);
        if (!animator) return;
        samples.clear();
        for (const auto& input : inputs) {
            const auto& clip = input.clip->Data<AnimationTrackClip>().clip;
            if (clip && input.weight > 0) samples.push_back({clip, input.localTime, input.weight});
        }
        if (!samples.empty()) animator->Pose(samples);
    }

    std::vector<ClipSample> samples;
};

}  // namespace

const TrackKind& AnimationTrack() {
    static constexpr auto KIND = TrackKindOf<AnimationTrackClip, AnimationMixer>("AnimationTrack", true);
    return KIND;
}

}  // namespace selvik
