#pragma once

#include "platform/scene/component.h"

namespace selvik {

/// Lets the camera take the experiencer's place, as the room reports it, while the view is theirs.
class ExperiencerCameraMover : public Component {
public:
    /// Turns the mode off, and follows the experiencer transform receiver on the same object.
    void Initialize();

    bool IsExperiencerCameraMode() const { return isExperiencerCameraMode; }
    void SetIsExperiencerCameraMode(bool value) { isExperiencerCameraMode = value; }

private:
    void move(Vec3 position, Quat rotation);

    bool isExperiencerCameraMode = false;
    Subscription receiving;
};

}  // namespace selvik
