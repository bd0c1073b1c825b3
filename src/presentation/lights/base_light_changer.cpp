/*
 * Picks the light changer to act on, and steps the time of a fade.
 */
#include "presentation/lights/base_light_changer.h"

#include "platform/base/clock.h"
#include "platform/scene/search.h"
#include "presentation/lights/directional_light_changer.h"
#include "presentation/lights/image_fader.h"

namespace selvik {

BaseLightChanger* BaseLightChanger::FindLightChanger() {
    if (auto* changer = FindComponent<DirectionalLightChanger>()) return changer;
    return FindComponent<ImageFader>();
}

float BaseLightChanger::Advance(float& elapsedTime, float duration) {
    elapsedTime += Clock::Delta();
    // A duration of 0 or less is done at once, without a division. After 0.5 of 2 seconds it gives
    // 0.25.
    return duration > 0 ? Clamp01(elapsedTime / duration) : 1;
}

}  // namespace selvik
