#include "platform/render/renderers/skinned_mesh_renderer.h"
#include "platform/timeline/track_mixer.h"
#include "presentation/avatar/face/blend_shape.h"
#include "timeline/tracks/face/face_tracks.h"

namespace selvik {
namespace {

struct BlendShapeBehaviour {
    BlendShapeSetting blendShape;

    SELVIK_DATA(BlendShapeBehaviour, blendShape)
};

struct EyelidBlendShapeBehaviour {
    BlendShapeSetting blendShape;
    bool startWithBlink = false;

    SELVIK_DATA(EyelidBlendShapeBehaviour, blendShape, startWithBlink)
};

struct MouthBlendShapeBehaviour {
    BlendShapeSetting blendShape;
    BlendShapeSetting speakingBlendShape;
    bool speaking = false;
    float speakingSpeed = 0.1f;

    SELVIK_DATA(MouthBlendShapeBehaviour, blendShape, speakingBlendShape, speaking, speakingSpeed)
};

struct MouthBlendShapeSettings {
    Ref<SkinnedMeshRenderer> renderer;

    SELVIK_DATA(MouthBlendShapeSettings, renderer)
};

/// These shapes would be set on a performer's costume reference bound to the track, and a track is only ever bound
/// to a scene object or a component: their clips load and leave the face alone, also when the graph stops.
class CostumeBoundMixer : public TrackMixer {
    void ProcessFrame(const MixFrame& /*frame*/) override {}
};

}  // namespace

const TrackKind& BlendShapeTrack() {
    static constexpr auto KIND = TrackKindOf<BlendShapeBehaviour, CostumeBoundMixer>("BlendShapeTrack");
    return KIND;
}

const TrackKind& EyelidBlendShapeTrack() {
    static constexpr auto KIND = TrackKindOf<EyelidBlendShapeBehaviour, CostumeBoundMixer>("EyelidBlendShapeTrack");
    return KIND;
}

const TrackKind& MouthBlendShapeTrack() {
    static constexpr auto KIND =
        TrackKindOf<MouthBlendShapeBehaviour, CostumeBoundMixer, MouthBlendShapeSettings>("MouthBlendShapeTrack");
    return KIND;
}

}  // namespace selvik
