#pragma once

#include <cstdint>

#include "platform/base/listeners.h"
#include "platform/room/zrk_behaviour.h"

namespace selvik {

/// Receives the room's events, which the operator clients send as one remote call to the fixed identity of its template
/// "Prefabs/RoomEventReceiver", and hands each to every subscriber of `OnEventCall`.
///
/// A subscriber tests the code, ignores those that are not its own, reads the content with `RoomValue::Get` and drops
/// a content of another shape. It subscribes with `OnEventCall().Add(...).AddTo(*this)`, so that it leaves when it
/// is destroyed.
class RoomRPCEventReceiver final : public ZrkBehaviour {
public:
    using EventCallback = Listeners<std::uint8_t, const RoomValue&>;

    /// The identity under which the operator clients address the receiver.
    static constexpr std::uint32_t CUSTOM_ID = 1000;

    /// Lives for the process, across event scenes.
    static EventCallback& OnEventCall();
    /// The first receiver that was made and still exists.
    static RoomRPCEventReceiver* Instance() { return instance.Get(); }

    /// `ZrkOperatableRPC`.
    void NotifyEvent(std::uint8_t eventCode, const RoomValue& content);

private:
    void OnCreate() override;
    void OnDestroy() override;

    static inline Ref<RoomRPCEventReceiver> instance;
};

}  // namespace selvik
