#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/room/room_types.h"

namespace selvik {

class SceneObject;
class ZrkIdentity;

/// Makes and removes the scene objects that stand for the room's objects. The app supplies one; without it, room
/// objects come from built-in templates and are destroyed plainly.
class IZrkObjectPool {
public:
    virtual ~IZrkObjectPool() = default;
    /// None when there is no such template; the room object then has no counterpart on this client.
    virtual SceneObject* Instantiate(InstantiateType type, const std::string& modelPath, Vec3 position,
                                     Quat rotation) = 0;
    virtual void Destroy(SceneObject& object) = 0;
};

/// The calls with which a client reaches the room server. Their outcome arrives as callbacks on `ZrkBehaviour`s, on
/// the frame loop, never inside the call, but for those of a deliberate disconnect, which run inside it.
namespace ZrkNetwork {

/// Raises `OnConnectServer`, or `OnError` and then `OnDisconnectedFromServer`, also when no answer comes within
/// `timeoutMilliseconds`. A connection that is open or opening is closed first, as by `DisconnectServer`.
void ConnectServer(Zrk::ZrkConnectionType type, const std::string& host, int port, int timeoutMilliseconds);
/// Raises `OnJoinedRoom` or `OnJoinRoomFailed`; `OnJoinRoomFailed(FAILURE)` when there is no connection, or no
/// answer within 10 s. The players already there are reported by `OnOtherJoinRoom` before `OnJoinedRoom`.
void JoinRoom(std::uint64_t roomId, const JoinPlayerSettings& settings);
/// Leaves the room and closes the connection. Inside the call, `OnLeftRoom` (when in a room) and then
/// `OnDisconnectedFromServer` (when connected) run, the room's objects are destroyed through the pool, and what had
/// arrived but not yet been delivered is dropped. Nothing when there is no connection.
void DisconnectServer();

}  // namespace ZrkNetwork

/// The state of the client's one connection.
namespace ZrkNetworkCore {

/// Makes the component that carries the connection, unless there is one. Unless kept, it goes with the active scene,
/// and the connection with it.
void CreateZrkManager(bool isDontDestroy);
bool HasManager();

bool IsConnected();
/// None while not in a room.
const ZrkRoom* Room();
/// The player id of the last join; 0 before any.
std::uint32_t LocalPlayerId();
/// The other players of the joined room, in the order in which they came.
const std::vector<ZrkNetworkPlayer>& Players();
const ZrkNetworkPlayer* FindPlayer(std::uint32_t id);
/// Sets this client's own parameters in the room; the others get `OnPlayerParameterChanged`.
void SetPlayerParameters(const RoomParameters& changes);

/// Tells from a player's parameters whether it is an operator's client, whose calls the operatable handlers take.
/// Without one, only the room itself operates.
void SetOperatorTest(std::function<bool(const RoomParameters&)> isOperator);
/// Whether the player is an operator's client of the joined room; false for the room itself (0) and for a player
/// who is not there.
bool IsOperator(std::uint32_t playerId);
/// The built-in templates from which the room may make an object that a player who is not an operator owns, this
/// client included. Any other such object is refused and logged.
void SetAudienceTemplates(std::vector<std::string> modelPaths);

/// Not owned; it must outlive its registration. None goes back to built-in templates.
void SetObjectPool(IZrkObjectPool* pool);
IZrkObjectPool* ObjectPool();

/// The live object with that identity id: one that the room made, or one of a scene or template that carries its
/// id. The first one registered wins while it lives.
ZrkIdentity* FindIdentity(std::uint32_t id);

/// Milliseconds that a reply of the server took to arrive, smoothed; none before the first.
std::optional<double> RoundTripMilliseconds();

}  // namespace ZrkNetworkCore
}  // namespace selvik
