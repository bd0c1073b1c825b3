/*
 * Passes connection and room events to the matching methods of the registered behaviours. The
 * event methods wrap their arguments in a lambda and hand it to Raise, which walks a copy of
 * RoomClient's list and runs the lambda on the live ones, each inside Guarded. Instantiate skips
 * that walk and calls a single behaviour.
 */
#include "platform/room/internal/room_callbacks.h"

#include "platform/base/log.h"
#include "platform/room/internal/room_client.h"
#include "platform/room/zrk_behaviour.h"

namespace selvik {

template <class Callback>
void RoomCallbacks::Raise(const Callback& callback) {
    // A callback may make or destroy behaviours; those made during it wait for the next.
    for (const auto& behaviour : RoomClient::Behaviours()) {
        // Looked up at its turn, since an earlier callback may have destroyed or disabled it.
        auto* live = behaviour.Get();
        if (live && live->IsActiveAndEnabled() && !live->IsBeingDestroyed())
            Guarded("Room callback", [&] { callback(*live); });
    }
}

void RoomCallbacks::ConnectServer() {
    Raise([](ZrkBehaviour& b) { b.OnConnectServer(); });
}
void RoomCallbacks::Error(ConnectErrorCode code) {
    Raise([code](ZrkBehaviour& b) { b.OnError(code); });
}
void RoomCallbacks::DisconnectedFromServer() {
    Raise([](ZrkBehaviour& b) { b.OnDisconnectedFromServer(); });
}
void RoomCallbacks::JoinedRoom() {
    Raise([](ZrkBehaviour& b) { b.OnJoinedRoom(); });
}
void RoomCallbacks::JoinRoomFailed(RoomErrorCode code) {
    Raise([code](ZrkBehaviour& b) { b.OnJoinRoomFailed(code); });
}
void RoomCallbacks::LeftRoom() {
    Raise([](ZrkBehaviour& b) { b.OnLeftRoom(); });
}
void RoomCallbacks::OtherJoinRoom(const ZrkNetworkPlayer& player) {
    Raise([&player](ZrkBehaviour& b) { b.OnOtherJoinRoom(player); });
}
void RoomCallbacks::OtherLeaveRoom(const ZrkNetworkPlayer& player) {
    Raise([&player](ZrkBehaviour& b) { b.OnOtherLeaveRoom(player); });
}
// The lambda holds references only, which is enough because Raise finishes before this returns.
void RoomCallbacks::PlayerParameterChanged(const ZrkNetworkPlayer& player, const std::vector<std::string>& keys) {
    Raise([&](ZrkBehaviour& b) { b.OnPlayerParameterChanged(player, keys); });
}
void RoomCallbacks::RoomParameterChanged(const std::vector<std::string>& keys) {
    Raise([&keys](ZrkBehaviour& b) { b.OnRoomParameterChanged(keys); });
}
// Tells just the given behaviour, without testing whether it is active or enabled.
void RoomCallbacks::Instantiate(ZrkBehaviour& behaviour) {
    Guarded("OnInstantiate", [&] { behaviour.OnInstantiate(); });
}

}  // namespace selvik
