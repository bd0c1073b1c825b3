#pragma once

#include "realtime/roles/role_initializer.h"

// Stands in for the audience role's start-up until the live client has its own: the initializer through which the
// event scene finds the room set-up, and the role's start-up as far as the realtime layer has it.

namespace selvik {

/// The audience role as `RoleManager` pairs it: its room set-up is the app's "Prefabs/MobileRoomSetupper"; before the
/// room it seats the viewer's camera at the venue's first seat, and in the room it keeps reconnecting and reports its
/// frame rate.
class LiveAudienceInitializer final : public RoleInitializer {
public:
    /// Makes the audience play this role from now on.
    static void Use();

    Task<> BeforeEnteringRoomInitialize() override;
    Task<> Initialize() override;
    bool IsMatchedType(const std::type_info& roleType) const override;
    IRoomSetupper& CreateRoomSetupper() override;
};

}  // namespace selvik
