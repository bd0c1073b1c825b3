/*
 * Fades a directional light and the scenery between presets. `Fade` records both ends of the fade
 * and swaps the effect objects and the reflection texture at once. `OnUpdate` then moves colour
 * and intensity each frame until the progress reaches 1, writing to the changers that `OnStart`
 * has gathered.
 */
#include "presentation/lights/directional_light_changer.h"

#include "platform/scene/search.h"

namespace selvik {

void DirectionalLightChanger::OnStart() {
    constexpr float FIRST_FADE_SECONDS = 0.1f;
    // A preset chosen before the start is kept. The changers can be gathered afterwards, since
    // `Fade` does not touch them.
    if (!currentIndex) Fade(0, FIRST_FADE_SECONDS);
    for (auto* changer : FindComponents<BGColorChanger>()) colorChangers.emplace_back(changer)->Initialize();
    for (auto* changer : FindComponents<BGIntensityChanger>()) intensityChangers.emplace_back(changer)->Initialize();
}

void DirectionalLightChanger::Fade(int index, float duration) {
    if (index < 0 || index >= std::ssize(stageLightSettings)) return;
    // The old effects go off before the new ones come on, so an object listed by both presets ends
    // up shown.
    if (currentIndex) ShowEffects(*currentIndex, false);
    const auto& start = stageLightSettings[currentIndex.value_or(0)];
    const auto& target = stageLightSettings[index];
    startColor = start.directionalLightColor;
    startIntensity = start.intensity;
    targetColor = target.directionalLightColor;
    targetIntensity = target.intensity;
    fadeDuration = duration;
    elapsedTime = 0;
    isFading = true;
    if (reflectionProbe) reflectionProbe->texture = target.reflectionProbeTexture;
    ShowEffects(index, true);
    currentIndex = index;
}

void DirectionalLightChanger::ShowEffects(int index, bool shows) const {
    for (const auto& item : stageLightSettings[index].lightEffectItetems)
        if (item) item->SetActive(shows);
}

void DirectionalLightChanger::OnUpdate() {
    if (!isFading) return;
    const float progress = Advance(elapsedTime, fadeDuration);
    // Cleared before the writes below, so the last frame still applies the full target.
    isFading = progress < 1;
    // A sum that fell just short of an intensity of 1 would leave the scenery dark.
    const float intensity = std::lerp(startIntensity, targetIntensity, progress);
    const Color color = Lerp(startColor, targetColor, progress);
    for (const auto& changer : colorChangers)
        if (changer) changer->SetBaseColor(color);
    if (directionalLight) directionalLight->color = color;
    for (const auto& changer : intensityChangers)
        if (changer) changer->SetIntensity(intensity);
}

}  // namespace selvik
