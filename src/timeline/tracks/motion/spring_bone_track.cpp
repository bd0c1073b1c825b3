/*
 * Writes gravity force and wind influence from clip curves onto the spring bones of one costume.
 * The bone manager is looked up once, when the graph is created, and kept; each frame every clip
 * with weight evaluates its curves at its progress and writes to all the bones. Clips are written
 * in input order without blending, so where two overlap the later one decides.
 */
#include "platform/animation/springs/spring_bone.h"
#include "platform/math/curve.h"
#include "platform/timeline/track_mixer.h"
#include "timeline/binding/avatar_costume_reference.h"
#include "timeline/tracks/mixing.h"
#include "timeline/tracks/motion/motion_tracks.h"

namespace selvik {
namespace {

// Untouched curves mean a force of zero and a wind influence of 1.
struct SpringBoneBehaviour {
    // Each over the clip's progress, 0 to 1.
    Curve gravityX = Curve::Constant(0);
    Curve gravityY = Curve::Constant(0);
    Curve gravityZ = Curve::Constant(0);
    Curve windInfluence = Curve::Constant(1);

    SELVIK_DATA(SpringBoneBehaviour, gravityX, gravityY, gravityZ, windInfluence)
};

struct SpringBoneTrackSettings {
    int avatarCostumeId = 0;

    SELVIK_DATA(SpringBoneTrackSettings, avatarCostumeId)
};

class SpringBoneMixerBehaviour : public TrackMixer {
    void OnCreate(Director& /*director*/, const TimelineTrack& track) override {
        Initialize(AvatarCostumeReference(track.Settings<SpringBoneTrackSettings>().avatarCostumeId));
    }

    // Only the manager is kept, as the reference passed in is a temporary of `OnCreate`.
    void Initialize(const AvatarCostumeReference& reference) { manager = reference.SpringBoneManager; }

    // Nothing goes back when a clip or the graph ends: the bones keep what they were given last.
    void ProcessFrame(const MixFrame& frame) override {
        if (!manager) return;
        for (const auto& input : frame.inputs) {
            // The weight only decides whether the clip counts: at 0.1 it writes its full values,
            // not a tenth of them.
            if (IsApproximatelyZero(input.weight)) continue;
            const auto progress = static_cast<float>(ClipProgress(input, frame.time));
            const auto& clip = input.clip->Data<SpringBoneBehaviour>();
            ProcessGravity(clip, progress);
            ProcessWind(clip, progress);
        }
    }

    void ProcessGravity(const SpringBoneBehaviour& clip, float progress) {
        const Vec3 force{clip.gravityX.Evaluate(progress), clip.gravityY.Evaluate(progress),
                         clip.gravityZ.Evaluate(progress)};
        // A bone may be gone by now, so each is resolved again on every frame.
        for (const auto& bone : manager->Bones())
            if (auto* live = bone.Get()) live->force = force;
    }

    void ProcessWind(const SpringBoneBehaviour& clip, float progress) {
        const float influence = clip.windInfluence.Evaluate(progress);
        for (const auto& bone : manager->Bones())
            if (auto* live = bone.Get()) live->windInfluence = influence;
    }

    Ref<SpringBoneManager> manager;
};

}  // namespace

const TrackKind& SpringBoneTrack() {
    static constexpr auto KIND =
        TrackKindOf<SpringBoneBehaviour, SpringBoneMixerBehaviour, SpringBoneTrackSettings>("SpringBoneTrack");
    return KIND;
}

}  // namespace selvik
