#pragma once

#include "platform/timeline/timeline.h"

namespace selvik {

// The kinds of track that drive a performer's face. Each finds the avatar by the track's `avatarCostumeId`, so their
// names bind nothing, and each does nothing while the venue has no such avatar or the avatar lacks the part.

/// Shows the expression named by its first clip under way, with the presenter's cross-fades and blinking stepped on
/// the director's time; the presenter runs on its own again once the graph stops.
const TrackKind& ExpressionTrack();

/// Sets the gaze mode of its first clip under way and, for `Position`, the venue's fixed gaze point that the clip
/// names; the room has the gaze back once the graph stops.
const TrackKind& EyeTargetTrack();

/// Hands the prepared vowel weights of its clips to the avatar body's `ILipSyncBlender`, when it has one.
const TrackKind& LipSyncTrack();

// Accepted in content, and without effect: their clips would act only on a binding that no scene object can be.
const TrackKind& BlendShapeTrack();
const TrackKind& EyelidBlendShapeTrack();
const TrackKind& MouthBlendShapeTrack();

}  // namespace selvik
