#pragma once

#include <algorithm>
#include <cmath>

#include "platform/math/math.h"

namespace selvik {

/// How far `got` is, in its worst component, from the spherical interpolation from `a` to `b` at `t` worked out
/// exactly in double precision: of the two made unit length, the shorter way round. Rotations within a hair of a
/// right angle apart have two shorter ways, and either will do.
inline double SlerpError(Quat a, Quat b, double t, Quat got) {
    t = std::clamp(t, 0.0, 1.0);
    glm::dquat from = glm::normalize(glm::dquat(a)), to = glm::normalize(glm::dquat(b));
    double cosine = glm::dot(from, to);
    const auto error = [&](glm::dquat end, double c) {
        glm::dquat exact = from;
        const double angle = std::acos(std::min(c, 1.0));
        if (angle > 1e-9) {
            const double sine = std::sin(angle);
            exact = from * (std::sin((1 - t) * angle) / sine) + end * (std::sin(t * angle) / sine);
        }
        exact = glm::normalize(exact);
        double worst = 0;
        for (int i = 0; i < 4; ++i) worst = std::max(worst, std::abs(exact[i] - static_cast<double>(got[i])));
        return worst;
    };
    if (std::abs(cosine) < 1e-5) return std::min(error(to, cosine), error(-to, -cosine));
    return cosine < 0 ? error(-to, -cosine) : error(to, cosine);
}

}  // namespace selvik
