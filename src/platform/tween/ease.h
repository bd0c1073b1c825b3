#pragma once

namespace selvik {

enum class Ease { Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, OutBack };

/// How far a movement has come at `progress`, which is clamped to 0..1. `OutBack` overshoots 1 on the way.
float Eased(Ease ease, float progress);

}  // namespace selvik
