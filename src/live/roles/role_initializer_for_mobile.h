#pragma once

#include "realtime/roles/role_initializer.h"

namespace selvik {

/// The base of every role that the phone plays: its room set-up is the app's "Prefabs/MobileRoomSetupper".
class RoleInitializerForMobile : public RoleInitializer {
public:
    static constexpr char ROOM_SETUPPER_PATH[] = "Prefabs/MobileRoomSetupper";

    /// A new set-up at the scene root.
    IRoomSetupper& CreateRoomSetupper() override;
};

}  // namespace selvik
