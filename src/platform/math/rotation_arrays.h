#pragma once

#include <span>

#include "platform/math/math.h"

// Work over whole arrays of rotations, four at a time, for posing many bones in a frame.

namespace selvik {

/// Each made unit length; one of no length becomes the identity, as `Normalized` makes it.
void NormalizeEach(std::span<Quat> rotations);

/// `out[i]` is the spherical interpolation from `from[i]` to `to[i]` at `t`, which is clamped to 0..1, the shorter way
/// round, as `Slerp` gives it, but within float precision of the exact result and of unit length. The inputs are unit
/// rotations. It needs no trigonometry: the weights are a polynomial in the cosine of the angle between the two. `out`
/// may be `from` or `to`; all three have the same length.
void SlerpEach(std::span<const Quat> from, std::span<const Quat> to, float t, std::span<Quat> out);

}  // namespace selvik
