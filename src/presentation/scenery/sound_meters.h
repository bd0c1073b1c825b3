#pragma once

#include "core/broker/broker_message.h"
#include "platform/scene/scene_object.h"

namespace selvik {

struct ScalingObjectData {
    Ref<SceneObject> ScalingObject;
    float MinScale = 0;
    float MaxScale = 100;
    float ScaleSensivity = 0.02f;

    SELVIK_DATA(ScalingObjectData, ScalingObject, MinScale, MaxScale, ScaleSensivity)
};

/// Scales objects with the loudest voice in the room.
class MaxVolumeVoiceDecibelController : public Component {
public:
    /// As it is created, so that the event scene can connect it to the room.
    struct SetupMessage : BrokerMessage<SetupMessage, Ref<MaxVolumeVoiceDecibelController>> {};

    void UpdateValue(int value) { maxValue = value; }

    /// About the seconds that it takes to follow.
    float lerpSensivity = 0.15f;
    std::vector<ScalingObjectData> scalingObjectDatas;

private:
    void OnCreate() override { SetupMessage::Instance(this).PublishGlobal(); }
    void OnUpdate() override;

    int maxValue = 0;
    float preVal = 0;
    float velocity = 0;

    SELVIK_FIELDS(MaxVolumeVoiceDecibelController, Component, lerpSensivity, scalingObjectDatas)
};

/// Scales its object by a recorded spectrum.
class SpectrumScaler : public Component {
public:
    void LoadData(const std::string& fileName);
    /// A frame that the spectrum lacks changes nothing.
    void UpdateScale(int frame);
    void StopScaling(bool setScaleZero);

    float diff = 5;

private:
    std::vector<float> data;

    SELVIK_FIELDS(SpectrumScaler, Component, diff)
};

}  // namespace selvik
