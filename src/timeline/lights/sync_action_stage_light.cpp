/*
 * Turns the host's lighting command into a fade on the venue's light changer, which is looked up
 * at the first update that needs it.
 */
#include "timeline/lights/sync_action_stage_light.h"

#include "platform/base/log.h"

namespace selvik {

void SyncActionStageLight::DoAction(float current, const std::vector<RoomValue>& parameters) {
    if (!fadeAtStart && lightChanger) return;
    fadeAtStart = false;
    Fade(current, parameters);
}

void SyncActionStageLight::Fade(float current, const std::vector<RoomValue>& parameters) {
    if (!lightChanger) lightChanger = BaseLightChanger::FindLightChanger();
    if (!lightChanger) {
        Log::Warning("LightChangerが存在しません");
        return;
    }
    if (parameters.size() < 2) return;
    const auto* index = parameters[0].Get<std::int32_t>();
    const auto* endTime = parameters[1].Get<float>();
    if (!index || !endTime) return;
    // Both times run on the same clock: with an end of 2.0, an update at 1.5 fades over 0.5, while
    // one at 3.0 gives -1.0, which becomes 0.01.
    const float duration = *endTime - current;
    lightChanger->Fade(*index, duration < 0 ? 0.01f : duration);
}

void SyncActionStageLightControl::Initialize() {
    RegisterActions(CommandType::StageLight, std::make_shared<SyncActionStageLight>());
}

}  // namespace selvik
