#pragma once

#include "platform/timeline/timeline.h"

namespace selvik {

// Content carries these kinds of clip, which do nothing, so that a timeline that holds them loads and plays as if
// they were not there.

/// A clip that only marks a span of the show.
struct SelvikActivationPlayableAsset {
    SELVIK_DATA(SelvikActivationPlayableAsset)
};

/// A clip behaviour with no data and no effect.
struct EmptyBehaviour {
    SELVIK_DATA(EmptyBehaviour)
};

/// Tracks of such clips, which files name as the clips, "SelvikActivationPlayableAsset" and "EmptyBehaviour". They
/// bind nothing and drive nothing.
const TrackKind& SelvikActivationPlayableAssetTrack();
const TrackKind& EmptyBehaviourTrack();

}  // namespace selvik
