#pragma once

#include <glm/gtx/io.hpp>
#include <gmock/gmock.h>

#include "platform/math/color.h"
#include "platform/math/math.h"

namespace selvik {

/// Matches a vector within rounding error of `expected`.
MATCHER_P(IsNear, expected, "") { return glm::distance(arg, expected) < 1e-3f; }

/// Each channel within rounding error, reported with the time at which the colour was read.
inline void ExpectColor(const Color& actual, const Color& expected, double time) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4) << time;
    EXPECT_NEAR(actual.g, expected.g, 1e-4) << time;
    EXPECT_NEAR(actual.b, expected.b, 1e-4) << time;
    EXPECT_NEAR(actual.a, expected.a, 1e-4) << time;
}

}  // namespace selvik
