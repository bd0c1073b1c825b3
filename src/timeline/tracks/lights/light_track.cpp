/*
 * Drives one bound light from a track's clips. On a frame with a bound light, the mixer captures
 * the light's own colour and intensity, blends the clips with them and writes the result to the
 * light. The captured state outlives the frames, so the stop can put it back.
 */
#include "platform/render/view/light.h"
#include "platform/timeline/track_mixer.h"
#include "timeline/tracks/lights/light_tracks.h"
#include "timeline/tracks/mixing.h"

namespace selvik {
namespace {

struct LightBehaviour {
    Color color{0, 0, 0, 0};
    float intensity = 0;

    SELVIK_DATA(LightBehaviour, color, intensity)
};

/// What the light shows of its own.
struct LightState {
    Color color;
    float intensity = 0;

    LightState operator+(const LightState& other) const { return {color + other.color, intensity + other.intensity}; }
    LightState operator*(float factor) const { return {color * factor, intensity * factor}; }
};

class LightMixerBehaviour : public TrackMixer {
    void ProcessFrame(const MixFrame& frame) override {
        auto* light = BoundAs<Light>(frame.bound);
        if (!light) return;
        // Kept because the stop is given no frame, and so no binding to look the light up from.
        trackBinding = light;
        // Must come before the writes below, or the blended values would be taken for the light's
        // own.
        const auto& fallback = defaults.Capture([&] { return LightState{light->color, light->intensity}; });
        // With an own intensity of 2 and one clip of intensity 6 at weight 0.25, the light shows 6
        // * 0.25 + 2 * 0.75 = 3.
        const auto mixed = WeightedSumWithDefault(frame.inputs, fallback, [](const ClipInput& input) {
            const auto& clip = input.clip->Data<LightBehaviour>();
            return LightState{clip.color, clip.intensity};
        });
        light->color = mixed.color;
        light->intensity = mixed.intensity;
    }

    // Only the light this track drove gets its values back, and only when it still exists; the next play takes
    // them afresh.
    void OnGraphStop() override {
        auto* light = trackBinding.Get();
        if (!light) return;
        defaults.Restore([&](const LightState& state) {
            light->color = state.color;
            light->intensity = state.intensity;
        });
    }

    Ref<Light> trackBinding;
    CapturedDefault<LightState> defaults;
};

}  // namespace

const TrackKind& LightTrack() {
    static constexpr auto KIND = TrackKindOf<LightBehaviour, LightMixerBehaviour>("LightTrack", true, BindingOn<Light>);
    return KIND;
}

}  // namespace selvik
