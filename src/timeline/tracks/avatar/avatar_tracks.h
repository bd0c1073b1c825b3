#pragma once

#include "platform/scene/component.h"
#include "platform/timeline/timeline.h"
#include "timeline/binding/bindable_field.h"
#include "timeline/tracks/base_animation_track.h"

namespace selvik {

// The tracks with which a show takes over a performer. Each finds its avatar by the costume of its
// `avatarCostumeId` when the director builds its graph (the animation kinds when the set-list player makes the
// instance), so their names bind nothing, and an avatar that arrives later is left to the next entry. A track whose
// avatar, or the part of her it drives, is missing does nothing.

/// The settings of a track that goes by costume.
struct AvatarCostumeTrackSettings {
    int avatarCostumeId = 0;

    SELVIK_DATA(AvatarCostumeTrackSettings, avatarCostumeId)
};

/// Shows the avatar during its clips and hides her between them, writing only the changes. While the graph plays,
/// the room's visibility commands for her stand aside.
struct AvatarActivationTrack {
    /// What the binder looks for on the object that the track's name finds, and which no object has.
    class DummyClass final : public Component {};
    static const TrackKind& Kind();
};

/// The same for the avatar's shadows.
struct ShadowActivationTrack {
    class DummyClass final : public Component {};
    static const TrackKind& Kind();
};

/// Plays its clips on the avatar's body animator, with the relayed motion switched off until the director stops.
/// The show's preparation mutes it when the bodies follow the room instead.
struct AvatarAnimationTrack {
    static const BaseAnimationTrack& Row();
};

/// Plays its clips on the avatar's face animator.
struct AvatarFacialAnimationTrack {
    /// What content says the clips animate; playback does not look at it.
    enum class AnimationType { BlendShape, Eye };
    BOOST_DESCRIBE_NESTED_ENUM(AnimationType, BlendShape, Eye)

    static const BaseAnimationTrack& Row();
};

/// Plays its clips on the avatar's generic animator.
struct AvatarGenericAnimationTrack {
    static const BaseAnimationTrack& Row();
};

/// Fixes a group of the avatar's joints to the preset of the first clip under way, through the joint fixation on
/// her body object; a clip that follows itself across a gap says nothing again. The overrides go at the stop.
struct AvatarFingerTrack {
    static const TrackKind& Kind();
};

/// Places the avatar's root at each clip's pose relative to the track's reference object, the last clip under way
/// winning; outside the clips and at the stop she goes back to where she stood when the graph was built.
struct AvatarRootMoveTrack {
    static const TrackKind& Kind();
    static const BindableKind& Bindable();
};

/// Carries the track's follower object at each clip's pose relative to one of the avatar's bones. Between clips the
/// follower stays where it was left.
struct FollowAvatarTrack {
    static const TrackKind& Kind();
    static const BindableKind& Bindable();
};

/// Sets the weight of the avatar's motion mix from each clip's curve over its span. The last weight stays.
struct MixMotionTrack {
    static const TrackKind& Kind();
};

/// Texture swaps that content may hold. A track binding is a venue object, never the costume reference that the
/// kind asks for, so the track loads and changes nothing.
struct AvatarTextureTrack {
    static const TrackKind& Kind();
};

/// Enters every kind above, and the bindable fields of the two that hold one.
void AddAvatarTracks();

}  // namespace selvik
