/*
 * Listens to room events while enabled, picks out the experiencer's transform, stores it and emits
 * it to subscribers.
 */
#include "realtime/receivers/experiencer_transform_data_receiver.h"

#include "realtime/protocol/network_constants.h"
#include "realtime/protocol/room_rpc_event_receiver.h"

namespace selvik {

void ExperiencerTransformDataReceiver::OnEnable() {
    events = RoomRPCEventReceiver::OnEventCall()
                 .Add([this](std::uint8_t code, const RoomValue& content) { ReceivePacket(code, content); })
                 .AddTo(*this);
}

// Without this, enabling again would add a second handler beside the first.
void ExperiencerTransformDataReceiver::OnDisable() { events.Dispose(); }

void ExperiencerTransformDataReceiver::ReceivePacket(std::uint8_t code, const RoomValue& content) {
    if (code != static_cast<std::uint8_t>(NetworkConstants::RoomEventCode::ExperiencerTransform)) return;
    const auto* items = content.Items();
    if (!items || items->size() < 2) return;
    const auto* position = (*items)[0].Get<Vec3>();
    const auto* rotation = (*items)[1].Get<Quat>();
    // Both values are checked before either field is written, so a malformed packet never leaves a
    // new position with an old rotation.
    if (!position || !rotation) return;
    nextPosition = *position;
    nextRotation = *rotation;
    OnDataReceive.Emit({nextPosition, nextRotation});
}

}  // namespace selvik
