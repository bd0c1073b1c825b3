/*
 * Turns loudness into uniform scale, either from a live voice value that a spring smooths frame by
 * frame, or from a loaded spectrum that is looked up by frame number.
 */
#include "presentation/scenery/sound_meters.h"

#include "core/content/core_share_asset_loader.h"
#include "platform/base/clock.h"

namespace selvik {

void MaxVolumeVoiceDecibelController::OnUpdate() {
    // One exact step of a critically damped spring.
    constexpr float SHORTEST_TIME = 1e-4f;
    // The floor keeps the division finite: a `lerpSensivity` of 0 gives a rate of 20000, which
    // follows almost at once.
    const float rate = 2 / std::max(lerpSensivity, SHORTEST_TIME);
    const float decay = std::exp(-rate * Clock::Delta());
    const float gap = preVal - static_cast<float>(maxValue);
    const float drift = (velocity + rate * gap) * Clock::Delta();
    velocity = (velocity - rate * drift) * decay;
    preVal = static_cast<float>(maxValue) + (gap + drift) * decay;

    for (const auto& entry : scalingObjectDatas) {
        // The minimum is applied last, so it wins over a smaller maximum. With the default
        // settings, 80 gives 80 * 0.02 = 1.6.
        const float scale = std::max(std::min(preVal * entry.ScaleSensivity, entry.MaxScale), entry.MinScale);
        if (entry.ScalingObject) entry.ScalingObject->transform.SetLocalScale(Vec3(scale));
    }
}

void SpectrumScaler::LoadData(const std::string& fileName) {
    data.clear();
    if (auto loaded = CoreShareAssetLoader::LoadSpectrum(fileName)) data = std::move(*loaded);
}

void SpectrumScaler::UpdateScale(int frame) {
    if (frame >= 0 && frame < std::ssize(data)) GetTransform().SetLocalScale(Vec3(data[frame] * diff));
}

void SpectrumScaler::StopScaling(bool setScaleZero) {
    if (setScaleZero) GetTransform().SetLocalScale(Vec3(0));
    data.clear();
}

}  // namespace selvik
