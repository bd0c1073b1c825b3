#pragma once

#include "platform/render/listed.h"

namespace selvik {

/// Wind on the bones of every `SpringBoneManager`, along its object's forward direction. It is calm until it is set.
class WindVolume : public Listed<WindVolume> {
public:
    /// The pull of all enabled volumes at a place in the world, in metres a second squared.
    static Vec3 TotalAt(Vec3 position);

    /// A factor of the whole.
    float weight = 0;
    /// 100 is a fresh breeze.
    float strength = 0;
    /// How much it gusts and veers: 0 is steady, and at 1 it drops to nothing between gusts.
    float amplitude = 0;
    /// Seconds from gust to gust, and for the veering to go round once. 0 stops either.
    float period = 0;
    float spinPeriod = 0;
    /// Metres between the ripples that run through it.
    float peakDistance = 0;

private:
    Vec3 PullAt(Vec3 position) const;

    SELVIK_FIELDS(WindVolume, Component, weight, strength, amplitude, period, spinPeriod, peakDistance)
};

}  // namespace selvik
