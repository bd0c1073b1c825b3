/*
 * Writes the sum of a track's clips to a global shader property. One mixer template serves colours
 * and floats: its parameters give the clip type, the value type and the `PropertyBlock` setter to
 * call. The property's id is looked up once at creation, and each frame then sets the value
 * outright, so of two tracks on one property the later write wins.
 */
#include "platform/render/materials/property_block.h"
#include "platform/timeline/track_mixer.h"
#include "timeline/tracks/lights/light_tracks.h"
#include "timeline/tracks/mixing.h"

namespace selvik {
namespace {

struct ShaderGlobalSettings {
    std::string propertyName;

    SELVIK_DATA(ShaderGlobalSettings, propertyName)
};

struct ShaderGlobalColorBehaviour {
    // The mixer template reads a member of this name from either clip type, so the two must keep
    // it in common.
    Color Value;

    SELVIK_DATA(ShaderGlobalColorBehaviour, Value)
};

struct ShaderGlobalFloatBehaviour {
    float Value = 0;

    SELVIK_DATA(ShaderGlobalFloatBehaviour, Value)
};

/// Writes the weighted sum of its clips to one global shader value every frame, and leaves the last one there.
template <class Clip, class T, void (PropertyBlock::*Set)(PropertyId, T)>
class ShaderGlobalMixerBehaviour : public TrackMixer {
    void OnCreate(Director& /*director*/, const TimelineTrack& track) override {
        Initialize(track.Settings<ShaderGlobalSettings>().propertyName);
    }

    void Initialize(std::string_view propertyName) { propertyID = PropertyIdOf(propertyName); }

    void ProcessFrame(const MixFrame& frame) override {
        // A track that names no property has nothing to write to.
        if (propertyID == 0) return;
        // Nothing fills the weight that the clips leave: a float clip of 4 at weight 0.5 writes 2,
        // and a second one of 2 at weight 0.5 brings it to 3.
        const T value = WeightedSumFromZero(frame.inputs, ZeroValue(),
                                            [](const ClipInput& input) { return input.clip->Data<Clip>().Value; });
        (GlobalProperties().*Set)(propertyID, value);
    }

    // The branch is chosen at compile time because neither form suits both types: four values in
    // braces cannot initialise a float.
    static T ZeroValue() {
        if constexpr (std::same_as<T, Color>) {
            return {0, 0, 0, 0};
        } else {
            return 0;
        }
    }

    // Stays 0 until creation looks the name up, and 0 makes the frame step return without writing.
    PropertyId propertyID = 0;
};

using ShaderGlobalColorMixerBehaviour =
    ShaderGlobalMixerBehaviour<ShaderGlobalColorBehaviour, Color, &PropertyBlock::SetColor>;
using ShaderGlobalFloatMixerBehaviour =
    ShaderGlobalMixerBehaviour<ShaderGlobalFloatBehaviour, float, &PropertyBlock::SetFloat>;

}  // namespace

const TrackKind& ShaderGlobalColorTrack() {
    static constexpr auto KIND =
        TrackKindOf<ShaderGlobalColorBehaviour, ShaderGlobalColorMixerBehaviour, ShaderGlobalSettings>(
            "ShaderGlobalColorTrack");
    return KIND;
}

const TrackKind& ShaderGlobalFloatTrack() {
    static constexpr auto KIND =
        TrackKindOf<ShaderGlobalFloatBehaviour, ShaderGlobalFloatMixerBehaviour, ShaderGlobalSettings>(
            "ShaderGlobalFloatTrack");
    return KIND;
}

}  // namespace selvik
