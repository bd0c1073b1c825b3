#pragma once

#include "platform/render/view/atmosphere.h"
#include "platform/timeline/timeline.h"

namespace selvik {

/// Darkens or clears the scene's `ImageFader` over each clip's own `Duration` and holds there to the clip's end. A
/// timeline that starts after some clips have ended first shows what the last of them left.
const TrackKind& FadeTrack();

/// Moves the render fog from each clip's start setting to its end setting in the track's `fogMode`. The fog that was
/// there comes back when the graph stops.
const TrackKind& FogTrack();

/// Shows the bound object while a clip is active and runs its particle systems as they would be at the clip's time,
/// so that a seek shows the right particles.
const TrackKind& ParticleSystemTrack();

/// Scales the `SpectrumScaler` of the track's `targetObjectName` by the frames of its clips' spectrum files.
const TrackKind& LoadSpectrumTrack();

/// Blends the colour and darkness of the avatars' blob shadows with what they showed before.
const TrackKind& MetaBallShadowTrack();

struct LinearParam {
    LinearParam() = default;
    LinearParam(float start, float end) : Start(start), End(end) {}

    float Start = 0;
    float End = 0;

    SELVIK_DATA(LinearParam, Start, End)
};

struct ExponentialParam {
    ExponentialParam() = default;
    explicit ExponentialParam(float density) : Density(density) {}

    float Density = 0;

    SELVIK_DATA(ExponentialParam, Density)
};

/// One setting of the fog: its colour and the values of either kind of fog mode.
struct FogParam {
    FogParam() = default;
    FogParam(selvik::Color color, selvik::LinearParam linear, selvik::ExponentialParam exponential)
        : Color(color), LinearParam(linear), ExponentialParam(exponential) {}

    selvik::Color Color;
    selvik::LinearParam LinearParam;
    selvik::ExponentialParam ExponentialParam;

    SELVIK_DATA(FogParam, Color, LinearParam, ExponentialParam)
};

}  // namespace selvik
