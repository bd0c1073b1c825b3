#pragma once

#include <string>
#include <vector>

#include "platform/room/room_types.h"

namespace selvik {

class ZrkBehaviour;

/// Runs the behaviours' callbacks: on every one that is active and enabled, in the order in which they were made.
class RoomCallbacks {
public:
    static void ConnectServer();
    static void Error(ConnectErrorCode code);
    static void DisconnectedFromServer();
    static void JoinedRoom();
    static void JoinRoomFailed(RoomErrorCode code);
    static void LeftRoom();
    static void OtherJoinRoom(const ZrkNetworkPlayer& player);
    static void OtherLeaveRoom(const ZrkNetworkPlayer& player);
    static void PlayerParameterChanged(const ZrkNetworkPlayer& player, const std::vector<std::string>& keys);
    static void RoomParameterChanged(const std::vector<std::string>& keys);
    static void Instantiate(ZrkBehaviour& behaviour);

private:
    template <class Callback>
    static void Raise(const Callback& callback);
};

}  // namespace selvik
