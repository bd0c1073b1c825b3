#pragma once

#include <typeinfo>

#include "core/scenes/param.h"
#include "platform/tasks/task.h"
#include "platform/tasks/waits.h"

namespace selvik {

/// The room set-up of the event scene: connects, joins and starts the current role.
class IRoomSetupper {
public:
    virtual ~IRoomSetupper() = default;
    /// Takes the event scene's parameter.
    virtual Task<> Initialize(IParam param) = 0;
};

/// How this app starts one role. The layer that plays the role supplies it (see `RoleManager::AddInitializer`).
class RoleInitializer {
public:
    virtual ~RoleInitializer() = default;

    /// Before connecting.
    virtual Task<> BeforeEnteringRoomInitialize() { return WaitOneFrame(); }
    /// Once the room is joined.
    virtual Task<> Initialize() = 0;
    virtual bool IsMatchedType(const std::type_info& roleType) const = 0;
    /// Not owned: it lives on the object that it made.
    virtual IRoomSetupper& CreateRoomSetupper() = 0;

private:
    static Task<> WaitOneFrame() { co_await NextFrame(); }
};

}  // namespace selvik
