#pragma once

#include "platform/render/texture.h"
#include "presentation/lights/background_changers.h"
#include "presentation/lights/base_light_changer.h"

namespace selvik {

struct DirectionalLightSetting : ILightSetting {
    const std::string& DisplayName() const override { return displayName; }

    std::string displayName;
    Color directionalLightColor;
    /// Shown while this preset is the current one.
    std::vector<Ref<SceneObject>> lightEffectItetems;
    std::shared_ptr<Texture> reflectionProbeTexture;
    float intensity = 1;

    SELVIK_DATA(DirectionalLightSetting, displayName, directionalLightColor, lightEffectItetems, reflectionProbeTexture,
                intensity)
};

/// Fades the venue's light and scenery between presets, starting with the first.
class DirectionalLightChanger : public BaseLightChanger {
public:
    std::vector<const ILightSetting*> LightSettings() const override { return ListOf(stageLightSettings); }
    /// Interrupts a running fade, and starts from the preset that was being faded to.
    void Fade(int index, float duration) override;

    Ref<Light> directionalLight;
    std::vector<DirectionalLightSetting> stageLightSettings;
    Ref<ReflectionProbe> reflectionProbe;

private:
    void OnStart() override;
    void OnUpdate() override;
    void ShowEffects(int index, bool shows) const;

    std::optional<int> currentIndex;
    std::vector<Ref<BGColorChanger>> colorChangers;
    std::vector<Ref<BGIntensityChanger>> intensityChangers;
    Color startColor;
    Color targetColor;
    float startIntensity = 0;
    float targetIntensity = 0;
    float fadeDuration = 1;
    float elapsedTime = 0;
    bool isFading = false;

    SELVIK_FIELDS(DirectionalLightChanger, Component, directionalLight, stageLightSettings, reflectionProbe)
};

}  // namespace selvik
