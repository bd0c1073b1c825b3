#pragma once

#include "platform/timeline/timeline.h"

namespace selvik {

// The engine's own kinds of track, entered by `RegisterTimeline`.

/// Plays its animation clips on the bound animator, cross-fading where they overlap.
const TrackKind& AnimationTrack();
/// Keeps the bound object active during its clips and inactive between them.
const TrackKind& ActivationTrack();
/// Plays its sound clips on the bound sound source, in step with the director's time.
const TrackKind& AudioTrack();
/// During a clip, drives the directors of an object that the director references, or of a template it spawns.
const TrackKind& ControlTrack();

}  // namespace selvik
