// PLACEHOLDER: the owner of this file replaces it.
#include "live/waiting/waiting_scene_util.h"
namespace selvik {
Task<> WaitingSceneUtil::GetEventStatus(int, std::optional<int>,
                                        std::shared_ptr<StepResult<std::shared_ptr<EventStatus>>>) {
    co_return;
}
}  // namespace selvik
