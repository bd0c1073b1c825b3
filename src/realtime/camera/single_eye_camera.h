#pragma once

#include "platform/scene/component.h"

namespace selvik {

/// Turns the camera of the single-eye view with the phone's gyroscope, so that the phone is a window onto the venue.
class SingleEyeCamera : public Component {
public:
    /// From the gyroscope's flat phone to a camera that looks through the upright screen.
    static inline const Quat BASE_ROTATION = AngleAxis(90, RIGHT);

private:
    void OnEnable() override;
    void OnFixedUpdate() override;
};

}  // namespace selvik
