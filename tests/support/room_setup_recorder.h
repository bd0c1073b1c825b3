#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/visit/in_game_option.h"
#include "platform/scene/component.h"
#include "platform/scene/scenes.h"
#include "realtime/roles/role_initializer.h"
#include "realtime/roles/role_manager.h"

namespace selvik {

/// What the room set-up of the event scene is handed, which is where a visit begins.
struct HandedOver {
    std::string venue;
    int role;
    std::shared_ptr<InGameOption> option;
};

/// Set by `RoomSetupRecorder`; a test resets it before the visit.
inline std::optional<HandedOver> handedOver;

/// Stands for a role's room set-up, and stops the event scene there.
class RoomSetupRecorder final : public Component, public IRoomSetupper {
public:
    Task<> Initialize(IParam param) override {
        handedOver = {Scenes::Active().Name(), RoleManager::Instance().CurrentIndex,
                      param.Get<LiveSceneParam>().InGameOption};
        co_return;
    }
};

}  // namespace selvik
