/*
 * A venue object is carried along by a bone of an avatar. On creation the mixer resolves the
 * object and, only if there is one, looks up the avatar by costume. Each frame takes the animator
 * from that reference, asks it for the bone that the clip names and writes the follower's world
 * pose. The mixer records no starting pose and puts none back.
 */
#include "platform/animation/animator.h"
#include "platform/timeline/track_mixer.h"
#include "timeline/binding/avatar_costume_reference.h"
#include "timeline/tracks/avatar/avatar_tracks.h"
#include "timeline/tracks/mixing.h"

namespace selvik {
namespace {

struct FollowAvatarSettings : ITimelineBindable {
    std::vector<TimelineBindableField*> BindableFields() override { return {&timelineBindableField}; }

    int avatarCostumeId = 0;
    /// The object that follows.
    TimelineBindableField timelineBindableField;

    SELVIK_DATA(FollowAvatarSettings, avatarCostumeId, timelineBindableField)
};

struct FollowAvatarPlayableBehaviour {
    Vec3 localPosition{0};
    /// Euler angles, degrees.
    Vec3 localRotation{0};
    // Chosen per clip, so one track can hand the follower from bone to bone.
    HumanBone targetBone = HumanBone::Hips;

    SELVIK_DATA(FollowAvatarPlayableBehaviour, localPosition, localRotation, targetBone)
};

class FollowAvatarMixerBehaviour : public TrackMixer {
    void OnCreate(Director& director, const TimelineTrack& track) override {
        const auto& settings = track.Settings<FollowAvatarSettings>();
        followObjectTransform = settings.timelineBindableField.Resolve(director);
        if (followObjectTransform) avatar.Initialize(settings.avatarCostumeId);
    }

    void ProcessFrame(const MixFrame& frame) override {
        // Without her body's animator there is no bone to follow, and the follower stays where it is.
        const auto* animator = avatar.AvatarAnimator.Get();
        if (!followObjectTransform || !animator) return;
        auto& follower = followObjectTransform->transform;
        ForEachLastActiveWins(frame.inputs, [&](const ClipInput& input) {
            const auto& pose = input.clip->Data<FollowAvatarPlayableBehaviour>();
            const auto* bone = animator->Bone(pose.targetBone);
            // This leaves the lambda, not the frame: a clip whose bone the animator does not have
            // writes nothing.
            if (!bone) return;
            // With the bone at (0, 1, 0), unturned and unscaled, a local position of (0, 0.2, 0)
            // puts the follower at (0, 1.2, 0).
            follower.SetPosition(bone->transform.TransformPoint(pose.localPosition));
            follower.SetRotation(bone->transform.Rotation() * FromEuler(pose.localRotation));
        });
    }

    // Kept as a member because the animator is read from it on each frame, not just at creation.
    AvatarCostumeReference avatar;
    Ref<SceneObject> followObjectTransform;
};

}  // namespace

const TrackKind& FollowAvatarTrack::Kind() {
    static constexpr auto KIND =
        TrackKindOf<FollowAvatarPlayableBehaviour, FollowAvatarMixerBehaviour, FollowAvatarSettings>(
            "FollowAvatarTrack");
    return KIND;
}

const BindableKind& FollowAvatarTrack::Bindable() {
    static constexpr auto KIND = BindableTrackOf<FollowAvatarSettings>("FollowAvatarTrack");
    return KIND;
}

}  // namespace selvik
