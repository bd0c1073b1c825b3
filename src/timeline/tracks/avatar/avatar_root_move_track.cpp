/*
 * Clips here place an avatar's root relative to a reference object of the venue. On creation the
 * mixer resolves that object and the avatar's root and records where she stands. Each frame then
 * either writes a clip's pose in world space or puts the recorded one back, and the stop puts it
 * back as well.
 */
#include "platform/timeline/track_mixer.h"
#include "presentation/avatar/rig/avatar_settings.h"
#include "timeline/binding/avatar_costume_reference.h"
#include "timeline/tracks/avatar/avatar_tracks.h"
#include "timeline/tracks/mixing.h"

namespace selvik {
namespace {

struct AvatarRootMoveSettings : ITimelineBindable {
    // The pointer leads into these settings, so it holds only as long as they stay where they are.
    std::vector<TimelineBindableField*> BindableFields() override { return {&timelineBindableField}; }

    int avatarCostumeId = 0;
    /// The object whose space the clips' poses are in.
    TimelineBindableField timelineBindableField;

    SELVIK_DATA(AvatarRootMoveSettings, avatarCostumeId, timelineBindableField)
};

struct AvatarRootMovePlayableBehaviour {
    Vec3 localPosition{0};
    /// Euler angles, degrees.
    Vec3 localRotation{0};

    SELVIK_DATA(AvatarRootMovePlayableBehaviour, localPosition, localRotation)
};

class AvatarRootMoveMixerBehaviour : public TrackMixer {
    void OnCreate(Director& director, const TimelineTrack& track) override {
        const auto& settings = track.Settings<AvatarRootMoveSettings>();
        const AvatarCostumeReference reference(settings.avatarCostumeId);
        auto* target = settings.timelineBindableField.Resolve(director);
        // What moves is the object of her motion settings, which an avatar without them lacks.
        if (!target || !reference.AvatarBodyObject || !reference.MotionSettings) return;
        targetTransform = target;
        avatarRootTranfrom = &reference.MotionSettings->Owner();
        // Taken before the first frame is processed, so that it is her own place and not one that
        // a clip gave her.
        avatarInitPos = avatarRootTranfrom->transform.Position();
        avatarInitRot = avatarRootTranfrom->transform.Rotation();
    }

    void ProcessFrame(const MixFrame& frame) override {
        if (!targetTransform || !avatarRootTranfrom) return;
        const auto& reference = targetTransform->transform;
        auto& moved = avatarRootTranfrom->transform;
        bool placed = false;
        ForEachLastActiveWins(frame.inputs, [&](const ClipInput& input) {
            const auto& pose = input.clip->Data<AvatarRootMovePlayableBehaviour>();
            // Computed afresh from the reference, so offsets do not add up over frames and she
            // follows a reference that moves. With the reference at (2, 0, 0), unturned and
            // unscaled, a local position of (0, 0, 1) puts her at (2, 0, 1).
            moved.SetPosition(reference.TransformPoint(pose.localPosition));
            // The clip's turn stands on the right, so its angles are about the reference's own
            // axes.
            moved.SetRotation(reference.Rotation() * FromEuler(pose.localRotation));
            placed = true;
        });
        // This runs on each frame of a gap, not just the first, so a move that something else
        // makes there is overwritten.
        if (!placed) PutBack();
    }

    void OnGraphStop() override { PutBack(); }

    void PutBack() {
        // The stop gets here even when creation found nothing to move, and either object may have
        // gone since.
        if (!targetTransform || !avatarRootTranfrom) return;
        avatarRootTranfrom->transform.SetPosition(avatarInitPos);
        avatarRootTranfrom->transform.SetRotation(avatarInitRot);
    }

    Ref<SceneObject> targetTransform;
    Ref<SceneObject> avatarRootTranfrom;
    Vec3 avatarInitPos{0};
    Quat avatarInitRot{1, 0, 0, 0};
};

}  // namespace

const TrackKind& AvatarRootMoveTrack::Kind() {
    static constexpr auto KIND =
        TrackKindOf<AvatarRootMovePlayableBehaviour, AvatarRootMoveMixerBehaviour, AvatarRootMoveSettings>(
            "AvatarRootMoveTrack");
    return KIND;
}

const BindableKind& AvatarRootMoveTrack::Bindable() {
    static constexpr auto KIND = BindableTrackOf<AvatarRootMoveSettings>("AvatarRootMoveTrack");
    return KIND;
}

}  // namespace selvik
