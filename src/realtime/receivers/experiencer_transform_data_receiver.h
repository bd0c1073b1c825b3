#pragma once

#include "platform/room/room_value.h"
#include "platform/room/zrk_behaviour.h"
#include "platform/streams/subject.h"

namespace selvik {

/// Where the experiencer stands, as the room's events report it; the experiencer's camera follows it.
class ExperiencerTransformDataReceiver : public ZrkBehaviour {
public:
    struct ExperiencerTransformData {
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
    };

    void ReceivePacket(std::uint8_t code, const RoomValue& content);

    /// With each new transform.
    Subject<ExperiencerTransformData> OnDataReceive;

private:
    void OnEnable() override;
    void OnDisable() override;

    Vec3 nextPosition{0};
    Quat nextRotation{1, 0, 0, 0};
    Subscription events;
};

}  // namespace selvik
