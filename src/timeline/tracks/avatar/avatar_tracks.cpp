/*
 * Enters the avatar track kinds in their registries: plain kinds go straight to `TrackKinds`,
 * animation rows through `BaseAnimationTrack::Add`, which enters their kind there too, and the
 * kinds with a bindable field also go to `BindableKinds`.
 */
#include "timeline/tracks/avatar/avatar_tracks.h"

namespace selvik {

void AddAvatarTracks() {
    TrackKinds::Add(AvatarActivationTrack::Kind());
    TrackKinds::Add(ShadowActivationTrack::Kind());
    BaseAnimationTrack::Add(AvatarAnimationTrack::Row());
    BaseAnimationTrack::Add(AvatarFacialAnimationTrack::Row());
    BaseAnimationTrack::Add(AvatarGenericAnimationTrack::Row());
    TrackKinds::Add(AvatarFingerTrack::Kind());
    TrackKinds::Add(AvatarRootMoveTrack::Kind());
    BindableKinds::Add(AvatarRootMoveTrack::Bindable());
    TrackKinds::Add(FollowAvatarTrack::Kind());
    BindableKinds::Add(FollowAvatarTrack::Bindable());
    TrackKinds::Add(MixMotionTrack::Kind());
    TrackKinds::Add(AvatarTextureTrack::Kind());
}

}  // namespace selvik
