/*
 * Hands each room event to the subscribers of one process-wide list, and keeps a single receiver
 * registered, the first created.
 */
#include "realtime/protocol/room_rpc_event_receiver.h"

#include "core/log/live_debug.h"
#include "platform/base/immortal.h"
#include "platform/debug/reach.h"
#include "platform/scene/scene_object.h"

namespace selvik {

RoomRPCEventReceiver::EventCallback& RoomRPCEventReceiver::OnEventCall() { return Immortal<EventCallback>(); }

void RoomRPCEventReceiver::NotifyEvent(std::uint8_t eventCode, const RoomValue& content) {
    // `std::to_string` widens the byte to an integer, so code 32 is noted as "32" and not as a
    // character.
    Reach::Note(Reach::Kind::RoomEvent, std::to_string(eventCode));
    OnEventCall().Notify(eventCode, content);
}

void RoomRPCEventReceiver::OnCreate() {
    if (!instance) {
        instance = *this;
        return;
    }
    // A second one would deliver every event twice.
    LiveDebug::LogError("RoomRPCEventReceiver は既に " + instance->Owner().Name() + " にあります");
    Destroy();
}

void RoomRPCEventReceiver::OnDestroy() {
    // A rejected duplicate also comes through here and must not unregister the first receiver.
    // Once the registered one goes, a later one can take its place.
    if (instance.Get() == this) instance = nullptr;
}

}  // namespace selvik
