#pragma once

#include "presentation/viewer/user_camera_mover.h"

namespace selvik {

/// The fan's own place in the venue, under which the camera rig, the penlight and the interface hang. A show's
/// user-camera track carries it along and then puts it back at the seat.
class AudienceRoot final : public Component, public IMovable {
public:
    /// The seat, stored without moving there.
    void SetDefaultPositionAndRotation(Vec3 position, Quat rotation);

    void Move(Vec3 position, Quat rotation) override;
    /// Back to the seat.
    void ResetPositionAndRotation() override;
    bool IsDestroyed() const override { return isDestroyed; }

private:
    void OnDestroy() override { isDestroyed = true; }

    Vec3 defaultPosition{};
    Quat defaultRotation{1, 0, 0, 0};
    bool isDestroyed = false;
};

}  // namespace selvik
