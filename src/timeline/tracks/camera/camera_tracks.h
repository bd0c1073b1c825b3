#pragma once

#include "timeline/binding/bindable_field.h"
#include "timeline/tracks/base_animation_track.h"

namespace selvik {

/// Carries the viewer for the length of a timeline: its clips animate an object of its own, "UserCameraMover", which
/// the viewer's root follows after every frame. When the director stops, the viewer goes back to its default pose and
/// the object goes.
const BaseAnimationTrack& UserCameraTrack();

/// Places the object of its `timelineBindableField` in the main camera's space, at its clips' local position and,
/// unless a clip ignores rotation, turned with the camera. Between clips the object stays where it was put.
const TrackKind& FollowCameraTrack();
/// For the binder: the follow-camera track's one field lives in its settings.
const BindableKind& FollowCameraBindable();

}  // namespace selvik
