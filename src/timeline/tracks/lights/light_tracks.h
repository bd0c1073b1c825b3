#pragma once

#include "platform/timeline/timeline.h"

namespace selvik {

/// Drives the bound light's colour and intensity, blending its clips with the light's own values for the weight
/// they leave; the light's own values come back when the graph stops.
const TrackKind& LightTrack();

/// Drives the bound beat clock's tempo, blending its clips with the tempo the clock had; whatever tempo another
/// writer sets becomes that default. The last tempo stays when the graph stops.
const TrackKind& BeatPerMinuteTrack();

/// Lights the cones of the spot-light group of the track's `spotLightGroupGuid` with the stepped colours and sizes
/// of its clips, over opaque black and size 0 while the graph plays; they go back and off when it stops.
const TrackKind& SpotLightTrack();

/// Tints the rim light of every avatar and the additive colour of the first background present when the graph
/// starts, with the stepped colours of its clips over opaque black; rims and background go back at the stop.
const TrackKind& StageColorTrack();

/// Sets the base colour of the mesh renderers of the track's `targetObjectName` (or of those below it, with
/// `isApplyAllChildren`) to its clips' colours over opaque black; each gets its own back when the graph stops.
const TrackKind& ShaderColorTrack();

/// Write the sum of their clips, which do not blend, to the global shader colour or float of the track's
/// `propertyName`: transparent black or 0 between clips. The last value stays when the graph stops.
const TrackKind& ShaderGlobalColorTrack();
const TrackKind& ShaderGlobalFloatTrack();

}  // namespace selvik
