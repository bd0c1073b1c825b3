#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/component.h"

namespace selvik {

class SceneObject;

/// Counts the heartbeats that reach this client and shows the network-quality notice while, over five seconds, fewer
/// than eight arrive for each heartbeat object of the room.
class HeartBeatDetector final : public Component {
public:
    static constexpr double CALCULATE_INTERVAL = 5;
    static constexpr double IDEAL_VALUE = CALCULATE_INTERVAL * 2;
    static constexpr double THRESHOLD = IDEAL_VALUE * 0.8;
    static constexpr char NOTIFICATION_PATH[] = "UI/NetworkQualityNotification";

    /// On a new object in the active scene.
    static HeartBeatDetector& Create();

    /// None before the detector's first frame.
    SceneObject* Notification() const { return networkQualityNotificationObject.Get(); }

private:
    void OnStart() override;
    Routine EvaluateLoop();
    void Evaluate();

    std::vector<std::uint32_t> heartBeatObjectList;
    int counter = 0;
    bool isDisableCheck = false;
    Ref<SceneObject> networkQualityNotificationObject;
};

}  // namespace selvik
