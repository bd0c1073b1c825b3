#pragma once

#include "platform/animation/animation_clip.h"
#include "platform/timeline/track_mixer.h"

namespace selvik {

/// A clip of an animation track: an animation clip to pose the bound animator with.
struct AnimationTrackClip {
    std::shared_ptr<const AnimationClip> clip;

    SELVIK_DATA(AnimationTrackClip, clip)
};

/// Poses the bound animator from the clips under way, cross-faded by their weights. Between clips the animator's
/// controller has it back. Kinds of track that bind an animator of their own at run time reuse it.
class AnimationMixer : public TrackMixer {
public:
    void ProcessFrame(const MixFrame& frame) override;

private:
    std::vector<ClipSample> samples;
};

}  // namespace selvik
