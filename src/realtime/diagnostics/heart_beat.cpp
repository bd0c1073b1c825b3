/*
 * Announces the object when the room makes it, lets its owner send calls for as long as it exists,
 * and passes each arriving call to the registered callback.
 */
#include "realtime/diagnostics/heart_beat.h"

#include "platform/tasks/waits.h"

namespace selvik {

void HeartBeat::receiveHeartBeat() {
    if (receivedCallback) receivedCallback(Identity() ? Identity()->CustomId() : id);
}

void HeartBeat::OnInstantiate() {
    // Kept in a member so that OnDestroy can publish the same id.
    id = Identity() ? Identity()->CustomId() : 0;
    if (IsMine()) StartRoutine(SendLoop());
    isAnnounced = true;
    OnCreated::Instance(*this, id).PublishGlobal();
}

void HeartBeat::OnDestroy() {
    // An object that was never announced also goes without a message, so listeners get no removal
    // they cannot match.
    if (isAnnounced) OnDestroyed::Instance(*this, id).PublishGlobal();
}

Routine HeartBeat::SendLoop() {
    while (true) {
        co_await Seconds(SEND_INTERVAL);
        if (auto* identity = Identity())
            identity->Call("receiveHeartBeat",
                           CallOptions{.target = RPCTarget::AllInSession, .marker = RpcMarker::Operatable});
    }
}

}  // namespace selvik
