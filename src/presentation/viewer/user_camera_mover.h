#pragma once

#include "platform/scene/component.h"

namespace selvik {

/// The viewer's root, which a timeline may carry.
class IMovable {
public:
    virtual ~IMovable() = default;

    /// In the world.
    virtual void Move(Vec3 position, Quat rotation) = 0;
    virtual void ResetPositionAndRotation() = 0;
    virtual bool IsDestroyed() const = 0;
};

/// Makes the viewer follow its object.
class UserCameraMover : public Component {
public:
    void ResetCamera();

private:
    void OnLateUpdate() override;

    Ref<IMovable> movable;
};

}  // namespace selvik
