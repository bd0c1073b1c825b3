#pragma once

#include <array>

#include "platform/scene/component.h"

namespace selvik {

/// The camera rig's way of turning the view back to the front.
class IRecenter {
public:
    virtual ~IRecenter() = default;

    virtual void Recenter() = 0;
    /// To the given Euler angles.
    virtual void Recenter(Vec3 eulerAngles) = 0;
};

/// Recentres the VR view when the viewer taps on the headset, which shows as a jolt of the phone's acceleration.
class HMDTappedRecenter : public Component {
public:
    static constexpr int BUFFER_COUNT = 10;

    void Initialize(Ref<IRecenter> target) { recenter = target; }

    /// Of the mean squared acceleration over the last frames, in g².
    float RecenterThreshold() const { return recenterThreshold; }
    void SetRecenterThreshold(float value) { recenterThreshold = value; }

private:
    void OnUpdate() override;

    Ref<IRecenter> recenter;
    std::array<float, BUFFER_COUNT> buffer{};
    int bufferIndex = 0;
    float recenterThreshold = 2;

    SELVIK_FIELDS(HMDTappedRecenter, Component, recenterThreshold)
};

/// Recentres the view while a finger stays on the screen, every few seconds.
class LongTappedRecenter : public Component {
public:
    static constexpr float RECENTER_SECONDS = 3;

    void Initialize(Ref<IRecenter> target) { recenter = target; }

private:
    void OnUpdate() override;

    Ref<IRecenter> recenter;
    float tappedElapsedTime = 0;
};

}  // namespace selvik
