/*
 * Writes colours and intensities to renderers through property blocks, and to lights directly.
 * `Initialize` settles which targets a changer has, and its setters then go through that list on
 * each call.
 */
#include "presentation/lights/background_changers.h"

#include "platform/scene/scene_object.h"

namespace selvik {
namespace {

const PropertyId BASE_COLOR_ID = PropertyIdOf("_Color");
const PropertyId ADD_COLOR_ID = PropertyIdOf("_AddColor");
const PropertyId INTRO_DARK_ID = PropertyIdOf("_IntroDark");
const PropertyId INTENSITY_ID = PropertyIdOf("_Intensity");

template <class T>
void FillIfEmpty(std::vector<Ref<T>>& targets, const std::vector<T*>& found) {
    // Targets that were given win. A repeated call keeps a filled list, which matters because
    // `BGColorChanger` initializes itself on creation and again when a light changer starts.
    if (targets.empty()) targets.assign(found.begin(), found.end());
}

/// Keeps each renderer's other values, since one wall may follow both the colour and the intensity.
void Change(const std::vector<Ref<Renderer>>& renderers, MaterialPropertyWrapper& wrapper, const auto& write) {
    for (const auto& renderer : renderers) {
        // Reading comes first because, with the batcher off, it replaces the wrapper's block. A
        // value written earlier would be lost.
        MaterialPropertyUtil::GetPropertyBlock(renderer, wrapper);
        write();
        MaterialPropertyUtil::SetPropertyBlock(renderer, wrapper);
    }
}

}  // namespace

void BGColorChanger::Initialize() { FillIfEmpty(renderers, Owner().GetComponentsInChildren<Renderer>()); }

void BGColorChanger::SetBaseColor(Color color) {
    Change(renderers, wrapper, [&] { wrapper.SetColor(BASE_COLOR_ID, color); });
}

void BGColorChanger::SetAddColor(Color color) {
    Change(renderers, wrapper, [&] { wrapper.SetColor(ADD_COLOR_ID, color); });
}

void LightIntensityChanger::Initialize() { FillIfEmpty(lights, Owner().GetComponents<Light>()); }

void LightIntensityChanger::SetIntensity(float intensity) {
    for (const auto& light : lights)
        if (light) light->intensity = intensity;
}

void RendererIntensityChanger::Initialize() { FillIfEmpty(renderers, Owner().GetComponents<Renderer>()); }

void RendererIntensityChanger::SetIntensity(float intensity) {
    Change(renderers, wrapper, [&] {
        // A switch, not a scale: 0.99 gives 1, while 1 and above give 0.
        wrapper.SetFloat(INTRO_DARK_ID, intensity < 1 ? 1 : 0);
        wrapper.SetFloat(INTENSITY_ID, intensity);
    });
}

}  // namespace selvik
