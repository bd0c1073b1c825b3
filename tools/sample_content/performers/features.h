#pragma once

#include "sample_content/performers/design.h"

namespace sample_content {

/// A line on the right half of the face, from the nose outward, in the head's millimetres.
using Line = std::vector<Vec2>;

/// What the face is doing. The defaults are its rest, and every morph is one change to them.
struct FacePose {
    /// The edges of the lids, from the eye's middle. They meet at both ends.
    struct Eye {
        Line upper{{-22, 5}, {-15, 16}, {-3, 21}, {10, 20}, {20, 13}, {25, 3}};
        Line lower{{-22, 5}, {-20, -9}, {-10, -19.5}, {7, -20}, {19, -13}, {25, 3}};
        /// 1 when it is shut.
        float shut = 0;
    };

    struct Mouth {
        float halfWidth = 12.5;
        /// The heights of its corners, and of the middle of each lip.
        float corners = 2.2, upper = -1.6, lower = -1.6;
        /// At 0.5 the lips are an ellipse, and at 1 they meet in points.
        float taper = 1;
    };

    Eye left, right;
    Line brow{{-19, 37}, {0, 41}, {21, 36}};
    Mouth mouth;
    float irisSize = 1;
    float blush = 0;
    float sparkle = 0;
};

/// The mesh "Face": the skin and all that is drawn on it. Every pose gives the same triangles.
Figure::Parts FaceParts(const Design& design, const FacePose& pose);
/// The mesh "Irises", which is apart so that its one material is easy to swap.
Figure::Parts IrisParts(const Design& design, const FacePose& pose);

}  // namespace sample_content
