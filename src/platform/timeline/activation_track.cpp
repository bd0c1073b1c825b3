#include "platform/timeline/builtin_tracks.h"
#include "platform/timeline/track_mixer.h"

namespace selvik {
namespace {

struct ActivationClip {
    SELVIK_DATA(ActivationClip)
};

/// Writes only a change, so that the object's own switches between clips are left alone.
class ActivationMixer : public TrackMixer {
    void ProcessFrame(const MixFrame& frame) override {
        auto* object = BoundAs<SceneObject>(frame.bound);
        if (!object) return;
        const bool active = std::ranges::any_of(frame.inputs, [](const ClipInput& input) { return input.weight > 0; });
        if (applied != active) object->SetActive(active);
        applied = active;
    }

    std::optional<bool> applied;
};

}  // namespace

const TrackKind& ActivationTrack() {
    static constexpr auto KIND =
        TrackKindOf<ActivationClip, ActivationMixer>("ActivationTrack", false, BindingOn<SceneObject>);
    return KIND;
}

}  // namespace selvik
