#pragma once

#include <limits>

#include "platform/room/sync_action.h"
#include "presentation/lights/base_light_changer.h"

namespace selvik {

/// The host's lighting command: a preset index and the seconds after the command time by which the venue's lights
/// must have reached it. A client that hears it late fades faster, so that all arrive together.
class SyncActionStageLight : public SyncAction {
public:
    SyncActionStageLight() {
        ActionType = SyncActionType::STOP_AT_END;
        ActionPeriod = std::numeric_limits<float>::max();
    }

    /// A run fades at its start; the parameters come with the update that follows at once.
    void StartAction() override { fadeAtStart = true; }
    /// Later updates fade only while no light changer has been found.
    void DoAction(float current, const std::vector<RoomValue>& parameters) override;

private:
    void Fade(float current, const std::vector<RoomValue>& parameters);

    /// Found once and kept for later runs.
    Ref<BaseLightChanger> lightChanger;
    bool fadeAtStart = false;
};

/// Plays the host's lighting commands on the venue's lights.
class SyncActionStageLightControl : public SyncActionBehaviour {
public:
    void Initialize();
};

}  // namespace selvik
