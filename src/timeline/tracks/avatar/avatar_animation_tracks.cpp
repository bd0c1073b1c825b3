/*
 * Three animation track kinds bind themselves here to an avatar's body, face and generic
 * animators. Each row pairs a settings type with a bind function, which
 * `BaseAnimationTrack::InitializeTracks` calls for the track; the function looks the avatar up by
 * costume id and sets the director's binding. Only the body's function does more, since relayed
 * motion and clips would otherwise both pose her.
 */
#include "platform/animation/animator.h"
#include "presentation/avatar/rig/avatar_settings.h"
#include "timeline/binding/avatar_costume_reference.h"
#include "timeline/tracks/avatar/avatar_tracks.h"

namespace selvik {
namespace {

struct AvatarFacialAnimationSettings {
    int avatarCostumeId = 0;
    std::vector<AvatarFacialAnimationTrack::AnimationType> animationTypes;

    SELVIK_DATA(AvatarFacialAnimationSettings, avatarCostumeId, animationTypes)
};

void BindBody(Director& director, const TimelineTrack& track, const Director& instance) {
    const AvatarCostumeReference reference(track.Settings<AvatarCostumeTrackSettings>().avatarCostumeId);
    // Without her body's animator the clips would pose nothing, so the relayed motion keeps her too.
    if (!reference.AvatarBodyObject || !reference.AvatarAnimator) return;
    director.SetBinding(track, reference.AvatarAnimator.Get());
    auto motion = reference.MotionSettings;
    if (!motion) return;
    motion->motionEnabled = false;
    // The stop is that of `instance`, not of `director`: a nested director tells none of its own,
    // and the motion would stay off. The callback outlives this function, so it holds `motion` by
    // value and tests it again before the write.
    instance.Stopped()
        .Subscribe([motion] {
            if (motion) motion->motionEnabled = true;
        })
        .AddTo(director);
}

void BindFace(Director& director, const TimelineTrack& track, const Director& /*instance*/) {
    // The type asked for here has to be the one that the row below is made with.
    const AvatarCostumeReference reference(track.Settings<AvatarFacialAnimationSettings>().avatarCostumeId);
    director.SetBinding(track, reference.AvatarFaceAnimator.Get());
}

void BindGeneric(Director& director, const TimelineTrack& track, const Director& /*instance*/) {
    const AvatarCostumeReference reference(track.Settings<AvatarCostumeTrackSettings>().avatarCostumeId);
    director.SetBinding(track, reference.AvatarGenericAnimator.Get());
}

}  // namespace

const BaseAnimationTrack& AvatarAnimationTrack::Row() {
    static constexpr auto ROW = BaseAnimationTrackOf<AvatarCostumeTrackSettings>("AvatarAnimationTrack", BindBody);
    return ROW;
}

const BaseAnimationTrack& AvatarFacialAnimationTrack::Row() {
    static constexpr auto ROW =
        BaseAnimationTrackOf<AvatarFacialAnimationSettings>("AvatarFacialAnimationTrack", BindFace);
    return ROW;
}

const BaseAnimationTrack& AvatarGenericAnimationTrack::Row() {
    static constexpr auto ROW =
        BaseAnimationTrackOf<AvatarCostumeTrackSettings>("AvatarGenericAnimationTrack", BindGeneric);
    return ROW;
}

}  // namespace selvik
