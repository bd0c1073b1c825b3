#pragma once

#include "sample_content/modelling/figure.h"

namespace sample_content {

constexpr const char* FINGERS[] = {"Thumb", "Index", "Middle", "Ring", "Little"};
constexpr const char* PHALANGES[] = {"Proximal", "Intermediate", "Distal"};
/// The height of the arms, which are level at rest.
constexpr float ARM_HEIGHT = 1.195f;

/// The bones that all performers share: every humanoid one but the jaw, and the twist bones of the arms.
const Figure& Skeleton();
/// Those of a separate head. Its origin is the upper chest.
Figure HeadSkeleton();

}  // namespace sample_content
