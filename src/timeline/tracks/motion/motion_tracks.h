#pragma once

#include "platform/timeline/timeline.h"

namespace selvik {

/// Cues the crowd once as each clip starts: swing the penlights at the clip's speed factor, or stop. Every clip
/// calls the swing off when the graph stops.
const TrackKind& AudienceTrack();

/// Sets the gravity force and wind influence of every spring bone of the track's `avatarCostumeId` from its clips'
/// curves. The bones keep the last values.
const TrackKind& SpringBoneTrack();

/// Makes a wind volume, "GeneratedWindVolume", for as long as the graph lives, and steers it from its clips' curves.
const TrackKind& WindVolumeTrack();

}  // namespace selvik
