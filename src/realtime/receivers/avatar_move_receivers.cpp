/*
 * Applies remote calls to the transform of the object each receiver sits on, and for an object
 * this client owns sends that transform out from the frame update.
 */
#include "realtime/receivers/avatar_move_receivers.h"

#include "core/visit/in_game_option.h"
#include "platform/base/clock.h"
#include "platform/scene/scene_object.h"

namespace selvik {

void AvatarMoveReceiver::ReceivePosition(Vec3 position) {
    auto& transform = Owner().transform;
    // The step is turned by the current rotation before it is added, so repeated calls accumulate
    // and follow the performer's facing.
    transform.SetPosition(transform.Position() + transform.Rotation() * position);
}

void AvatarMoveReceiver::resetPosition() {
    const auto* option = InGameOptionObject::Option();
    if (option && option->DefaultPosition) Owner().transform.SetPosition(*option->DefaultPosition);
}

void SyncTransform::syncTransform(Vec3 position, Vec3 rotation) {
    Owner().transform.SetPosition(position);
    Owner().transform.SetRotation(FromEuler(rotation));
}

void SyncTransform::OnUpdate() {
    if (!IsMine() || Clock::Time() - prevSendTime <= SYNC_RATE) return;
    // Counts from the actual send, so with frames of 0.03 s the next one leaves at 0.12 s.
    prevSendTime = Clock::Time();
    const auto& transform = Owner().transform;
    Identity()->Call(SEND_FUNCTION_NAME, {.target = RPCTarget::OthersInSession, .marker = RpcMarker::Operatable},
                     transform.Position(), ToEuler(transform.Rotation()));
}

}  // namespace selvik
