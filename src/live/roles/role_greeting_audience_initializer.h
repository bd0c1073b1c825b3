#pragma once

#include "live/greeting/greeting_mode.h"
#include "live/roles/role_initializer_for_mobile.h"

namespace selvik {

/// The start-up of a fan at a greeting, in the mode that whoever chose the role set: the controls with the countdown
/// gauge and without penlight or seat change, the information board, the greeting's controller, the venue's screens,
/// the video's sound and automatic reconnection.
class RoleGreetingAudienceInitializer final : public RoleInitializerForMobile {
public:
    bool IsMatchedType(const std::type_info& roleType) const override;
    Task<> BeforeEnteringRoomInitialize() override;
    Task<> Initialize() override;

    /// Kept between visits until it is set again.
    GreetingMode CurrentGreetingMode = GreetingMode::SendOff;
};

}  // namespace selvik
