#pragma once

#include "timeline/binding/bindable_field.h"

namespace selvik {

/// Shows the cloud-storage pictures of its clips, one clip at a time, on the venue screen or movie surface of each
/// clip's display id. Pictures that are not cached yet are fetched as the graph starts. A picture stays through the
/// gap after its clip; when the graph stops it goes, and every screen shows again what it showed at the start.
const TrackKind& ScreenImageTrack();

/// Plays the content video of its `videoPath` on the video player of the object that `videoPlayerReference` names
/// while a clip is under way, from the clip's own time when it (re)starts, pauses it between clips, and holds its
/// last whole second at the end. A video that the content lacks, or a reference without a player, leaves the track
/// inert.
const TrackKind& VideoPlayableTrack();
/// Where the binder finds the video track's `videoPlayerReference`.
BindableKind VideoPlayableTrackFields();

}  // namespace selvik
