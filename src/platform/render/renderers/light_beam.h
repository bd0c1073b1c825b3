#pragma once

#include "platform/render/renderers/renderer.h"

namespace selvik {

/// A shaft of light in haze, along its object's forward direction. It lights nothing, and needs no material.
class LightBeam : public Renderer {
public:
    Color color;
    float intensity = 1;
    float length = 10;
    /// The full opening, in degrees.
    float angle = 20;

private:
    void Submit(DrawQueue& queue) override;

    SELVIK_FIELDS(LightBeam, Renderer, color, intensity, length, angle)
};

}  // namespace selvik
