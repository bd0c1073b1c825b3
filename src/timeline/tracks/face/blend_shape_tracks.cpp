#include "platform/render/renderers/skinned_mesh_renderer.h"
#include "platform/timeline/track_mixer.h"
#include "presentation/avatar/face/blend_shape.h"
#include "timeline/tracks/face/face_tracks.h"

namespace selvik {
namespace {

struct BlendShapeClip {
    BlendShapeSetting blendShape;

    SELVIK_DATA(BlendShapeClip, blendShape)
};

struct EyelidBlendShapeClip {
    BlendShapeSetting blendShape;
    bool startWithBlink = false;

    SELVIK_DATA(EyelidBlendShapeClip, blendShape, startWithBlink)
};

struct MouthBlendShapeClip {
    BlendShapeSetting blendShape;
    BlendShapeSetting speakingBlendShape;
    bool speaking = false;
    float speakingSpeed = 0.1f;

    SELVIK_DATA(MouthBlendShapeClip, blendShape, speakingBlendShape, speaking, speakingSpeed)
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
    static constexpr auto KIND = TrackKindOf<BlendShapeClip, CostumeBoundMixer>("BlendShapeTrack");
    return KIND;
}

const TrackKind& EyelidBlendShapeTrack() {
    static constexpr auto KIND = TrackKindOf<EyelidBlendShapeClip, CostumeBoundMixer>("EyelidBlendShapeTrack");
    return KIND;
}

const TrackKind& MouthBlendShapeTrack() {
    static constexpr auto KIND =
        TrackKindOf<MouthBlendShapeClip, CostumeBoundMixer, MouthBlendShapeSettings>("MouthBlendShapeTrack");
    return KIND;
}

}  // namespace selvik
