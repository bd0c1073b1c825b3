#pragma once

#include "core/broker/broker_message.h"
#include "platform/render/view/atmosphere.h"
#include "platform/scene/scene_object.h"

namespace selvik {

class DoorOpener : public Component {
public:
    void Open();

    /// Local Euler angles.
    Vec3 targetRotation{0};
    float duration = 0;

    SELVIK_FIELDS(DoorOpener, Component, targetRotation, duration)
};

/// Hands the volume on its object to whoever asks.
class VolumeBroker : public Component {
public:
    struct GlobalVolumeRequestMessage
        : BrokerMessage<GlobalVolumeRequestMessage, std::function<void(PostProcessVolume*)>> {};

private:
    void OnCreate() override;
};

/// Marks what a venue holds only for the operators' machines.
class MobileObjectDeleter : public Component {
    void OnStart() override { Owner().Destroy(); }
};

}  // namespace selvik
