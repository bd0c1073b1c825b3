#include "core/log/live_debug.h"
#include "platform/timeline/track_mixer.h"
#include "presentation/avatar/pose/mix_motion.h"
#include "timeline/binding/avatar_costume_reference.h"
#include "timeline/tracks/avatar/avatar_tracks.h"
#include "timeline/tracks/mixing.h"

namespace selvik {
namespace {

struct MixMotionBehaviour {
    /// Over the clip's span, 0 to 1.
    Curve weight = Curve::Line(1, 1);

    SELVIK_DATA(MixMotionBehaviour, weight)
};

class MixMotionMixerBehaviour : public TrackMixer {
    void OnCreate(Director& /*director*/, const TimelineTrack& track) override {
        const AvatarCostumeReference reference(track.Settings<AvatarCostumeTrackSettings>().avatarCostumeId);
        controller = reference.MixMotionController;
        if (!controller) LiveDebug::LogError("MixMotionControllerが見つかりませんでした");
    }

    // Every clip under way sets the weight, so the last one in clip order has it; between clips it stays.
    void ProcessFrame(const MixFrame& frame) override {
        if (!controller) return;
        for (const auto& input : frame.inputs) {
            if (IsApproximatelyZero(input.weight)) continue;
            const auto progress = static_cast<float>(ClipProgress(input, frame.time));
            controller->SetWeight(input.clip->Data<MixMotionBehaviour>().weight.Evaluate(progress));
        }
    }

    Ref<MixMotionController> controller;
};

}  // namespace

const TrackKind& MixMotionTrack::Kind() {
    static constexpr auto KIND =
        TrackKindOf<MixMotionBehaviour, MixMotionMixerBehaviour, AvatarCostumeTrackSettings>("MixMotionTrack");
    return KIND;
}

}  // namespace selvik
