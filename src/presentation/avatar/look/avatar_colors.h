#pragma once

#include "presentation/materials/material_property_wrapper.h"
#include "presentation/materials/shader_float_value.h"

namespace selvik {

struct AvatarShaderColor {
    std::string displayName;
    Color displayColor;
    ShaderFloatValue setting;

    SELVIK_DATA(AvatarShaderColor, displayName, displayColor, setting)
};

/// The colour presets among which the room chooses.
class AvatarShaderColorChanger : public Component {
public:
    /// Throws `std::out_of_range`, and changes nothing, for an index outside the list.
    void ChangeColor(int index);

    std::vector<AvatarShaderColor> colors;

    SELVIK_FIELDS(AvatarShaderColorChanger, Component, colors)
};

/// Lets the stage tint the rim light of the renderers that are at or below it when it is initialised.
class AvatarShaderSetter : public Component {
public:
    void Initialize();
    void SetRimColor(Color color);
    /// Each renderer gets its own colour back.
    void ResetRimColor();

private:
    void Apply(const Ref<Renderer>& renderer, Color color);

    std::vector<std::pair<Ref<Renderer>, Color>> defaultColors;
    MaterialPropertyWrapper materialPropertyBlock;
    bool initialized = false;
};

}  // namespace selvik
