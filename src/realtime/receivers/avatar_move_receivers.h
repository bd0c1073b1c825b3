#pragma once

#include "platform/room/zrk_behaviour.h"

namespace selvik {

/// Lets an operator nudge a performer, or put it back where the visit starts.
class AvatarMoveReceiver : public ZrkBehaviour {
public:
    /// A step along the performer's own axes, not a new position.
    void ReceivePosition(Vec3 position);
    /// Nothing when the visit has no default position.
    void resetPosition();
};

/// Keeps a room object in the same place on every client: the owner sends where it is, the others follow.
class SyncTransform : public ZrkBehaviour {
public:
    static constexpr char SEND_FUNCTION_NAME[] = "syncTransform";
    /// Seconds between two sends, at most.
    static constexpr double SYNC_RATE = 0.1;

    /// The rotation is in Euler angles, in degrees.
    void syncTransform(Vec3 position, Vec3 rotation);

private:
    void OnUpdate() override;

    double prevSendTime = 0;
};

}  // namespace selvik
