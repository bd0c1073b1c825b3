#pragma once

#include "platform/render/view/light.h"
#include "presentation/materials/material_property_wrapper.h"

namespace selvik {

/// Tints scenery with the light presets and the show's stage colour.
class BGColorChanger : public Component {
public:
    void Initialize();
    void SetBaseColor(Color color);
    void SetAddColor(Color color);

    /// When none are given, all at and below its object.
    std::vector<Ref<Renderer>> renderers;

private:
    // The show may tint a venue that has no light changer.
    void OnCreate() override { Initialize(); }

    MaterialPropertyWrapper wrapper;

    SELVIK_FIELDS(BGColorChanger, Component, renderers)
};

/// Follows the intensity of the light presets.
class BGIntensityChanger : public Component {
public:
    /// When it has been given no targets, it takes those on its own object.
    virtual void Initialize() = 0;
    virtual void SetIntensity(float intensity) = 0;
};

class LightIntensityChanger : public BGIntensityChanger {
public:
    void Initialize() override;
    void SetIntensity(float intensity) override;

    std::vector<Ref<Light>> lights;

    SELVIK_FIELDS(LightIntensityChanger, Component, lights)
};

class RendererIntensityChanger : public BGIntensityChanger {
public:
    void Initialize() override;
    void SetIntensity(float intensity) override;

    std::vector<Ref<Renderer>> renderers;

private:
    MaterialPropertyWrapper wrapper;

    SELVIK_FIELDS(RendererIntensityChanger, Component, renderers)
};

}  // namespace selvik
