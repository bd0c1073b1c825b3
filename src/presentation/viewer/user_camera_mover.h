#pragma once

#include "platform/scene/component.h"

namespace selvik {

/// The viewer's root, which a timeline may carry.
class IMovable {
public:
    IMovable() { ++existing; }
    IMovable(const IMovable&) { ++existing; }
    IMovable& operator=(const IMovable&) = default;
    virtual ~IMovable() { --existing; }

    /// How many there are, in the scenes or on their way out of them. On the main thread.
    static int Existing() { return existing; }

    /// In the world.
    virtual void Move(Vec3 position, Quat rotation) = 0;
    virtual void ResetPositionAndRotation() = 0;
    virtual bool IsDestroyed() const = 0;

private:
    inline static int existing = 0;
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
