/*
 * Delivers events synchronously: when a method returns, the behaviours have already reacted, and
 * may have disconnected or changed the list of players meanwhile. The class holds no state of its
 * own; the behaviours come from RoomClient at the time of the event.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/room/internal/room_client.h"
#include "platform/room/zrk_behaviour.h"

namespace selvik {

/// Runs the behaviours' callbacks: on every one that is active and enabled, in the order in which they were made.
class RoomCallbacks {
public:
    static void ConnectServer() {
        Raise([](ZrkBehaviour& b) { b.OnConnectServer(); });
    }
    static void Error(ConnectErrorCode code) {
        Raise([code](ZrkBehaviour& b) { b.OnError(code); });
    }
    static void DisconnectedFromServer() {
        Raise([](ZrkBehaviour& b) { b.OnDisconnectedFromServer(); });
    }
    static void JoinedRoom() {
        Raise([](ZrkBehaviour& b) { b.OnJoinedRoom(); });
    }
    static void JoinRoomFailed(RoomErrorCode code) {
        Raise([code](ZrkBehaviour& b) { b.OnJoinRoomFailed(code); });
    }
    static void LeftRoom() {
        Raise([](ZrkBehaviour& b) { b.OnLeftRoom(); });
    }
    // The same reference goes to one behaviour after another, so the player must not sit in the
    // room's own list, which a callback may clear; RoomConnection passes objects held outside it.
    static void OtherJoinRoom(const ZrkNetworkPlayer& player) {
        Raise([&player](ZrkBehaviour& b) { b.OnOtherJoinRoom(player); });
    }
    static void OtherLeaveRoom(const ZrkNetworkPlayer& player) {
        Raise([&player](ZrkBehaviour& b) { b.OnOtherLeaveRoom(player); });
    }
    static void PlayerParameterChanged(const ZrkNetworkPlayer& player, const std::vector<std::string>& keys) {
        Raise([&](ZrkBehaviour& b) { b.OnPlayerParameterChanged(player, keys); });
    }
    // The keys name only what changed, and the new values are merged into the room before this is
    // raised.
    static void RoomParameterChanged(const std::vector<std::string>& keys) {
        Raise([&keys](ZrkBehaviour& b) { b.OnRoomParameterChanged(keys); });
    }
    static void Instantiate(ZrkBehaviour& behaviour) {
        Guarded("OnInstantiate", [&] { behaviour.OnInstantiate(); });
    }

private:
    template <class Callback>
    static void Raise(const Callback& callback) {
        // A callback may make or destroy behaviours; those made during it wait for the next.
        for (const auto& behaviour : RoomClient::Behaviours()) {
            auto* live = behaviour.Get();
            // Tested right before each call, so a behaviour that an earlier callback disabled
            // misses the event.
            if (live && live->IsActiveAndEnabled() && !live->IsBeingDestroyed())
                Guarded("Room callback", [&] { callback(*live); });
        }
    }
};

}  // namespace selvik
