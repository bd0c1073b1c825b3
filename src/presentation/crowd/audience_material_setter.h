#pragma once

#include "presentation/materials/material_property_wrapper.h"

namespace selvik {

/// Gives the far crowd, which is only a sea of lights, its colours, their shares and its time.
class AudienceMaterialSetter : public Component {
public:
    void SetTime(float time);
    // Both take up to seven, and leave the later ones as they were.
    void SetColors(std::span<const Color> colors);
    void SetColorRate(std::span<const float> rates);

    std::vector<Ref<Renderer>> rendrerers;

private:
    void Apply();

    MaterialPropertyWrapper wrapper;

    SELVIK_FIELDS(AudienceMaterialSetter, Component, rendrerers)
};

}  // namespace selvik
