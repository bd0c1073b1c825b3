#pragma once

#include "sample_content/performers/motions.h"

namespace sample_content {

/// A pose as a choreographer would give it. Angles are degrees.
struct Stance {
    /// From the thumb to the little finger: 0 is straight, and 1 is closed.
    using Curls = std::array<float, 5>;

    /// Either arm is given as if it were the right one.
    struct Arm {
        /// Where its two halves point, seen from the chest. They must differ.
        selvik::Vec3 upper, lower;
        /// The hand's turn about the forearm, and its bend toward its back.
        float roll = 0, bend = 0;
        Curls curls;
    };

    Stance Mirrored() const { return {right, left, -sway, -turn, nod, rightHeel, leftHeel}; }

    Arm left, right;
    /// At 1 the weight is on the right foot; the chest and the head answer it.
    float sway = 0;
    float turn = 0, nod = 0;
    /// At 1 that foot is kicked up behind.
    float leftHeel = 0, rightHeel = 0;
};

/// The pose that lies `share` of the way between two stances, with the hips `dip` metres lower. The feet keep their
/// places on the floor.
BodyPose Solve(const Stance& from, const Stance& to, float share, float dip);

}  // namespace sample_content
