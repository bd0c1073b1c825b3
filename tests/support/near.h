#pragma once

#include <glm/gtx/io.hpp>
#include <gmock/gmock.h>

#include "platform/math/math.h"

namespace selvik {

/// Matches a vector within rounding error of `expected`.
MATCHER_P(IsNear, expected, "") { return glm::distance(arg, expected) < 1e-3f; }

}  // namespace selvik
