#pragma once

#include <vector>

#include "platform/room/room_types.h"
#include "platform/scene/component.h"

namespace selvik {

/// The options of the call that is being handled, as `ZrkIdentity::GetReceiveOption` gives them.
enum class ReceiveOption {
    /// Milliseconds on the shared play clock at which the sender made the call.
    TIME,
    /// The sender's player id; 0 for the room itself.
    SENDER,
};

/// How a call travels, besides its target.
struct CallOptions {
    RPCTarget target = RPCTarget::AllInSession;
    RpcMarker marker = RpcMarker::Plain;
    /// Off for motion and sound: a newer one makes up for a lost one, and they never hold up a reliable message.
    bool reliable = true;
    /// For `RPCTarget::Players`.
    std::vector<std::uint32_t> players;
};

/// The network identity of a room object, on its root. The room gives one to each object that it makes; a scene or
/// template may carry a fixed one, through which the other clients reach it.
class ZrkIdentity : public Component {
public:
    /// The id by which calls address the object; 0 until the room gives one.
    std::uint32_t CustomId() const { return customId; }
    /// Keeps the owner. The object is reachable by the new id from now on.
    void SetCustomId(std::uint32_t id);

    /// The player that made the object and may move it; 0 for the room's own and the scene's objects.
    std::uint32_t Owner() const { return owner; }
    bool IsMine() const;
    /// What the maker passed along with it.
    const std::vector<RoomValue>& InstantiationData() const { return instantiationData; }

    /// Of the call being handled on this object; 0 outside a handler.
    std::uint64_t GetReceiveOption(ReceiveOption option) const;

    /// Sends a remote call to this object on the clients that `options` names. Nothing while not in a room.
    void Call(std::string_view method, const CallOptions& options, std::vector<RoomValue> arguments);
    template <RoomParameter... Arguments>
    void Call(std::string_view method, const CallOptions& options, const Arguments&... arguments) {
        Call(method, options, std::vector<RoomValue>{RoomValue(arguments)...});
    }

    ~ZrkIdentity() override;

private:
    friend class RoomObjects;

    void OnCreate() override;
    void OnDestroy() override;

    std::uint32_t customId = 0;
    std::uint32_t owner = 0;
    std::vector<RoomValue> instantiationData;
    std::uint64_t receiveTime = 0;
    std::uint32_t receiveSender = 0;

    SELVIK_FIELDS(ZrkIdentity, Component, customId)
};

/// A component that the room framework calls: its callbacks run on the frame loop for every such component that is
/// active and enabled, in the order in which they were created. Its remote-call handlers are entered with
/// `RemoteCalls::Add` and reach it whether or not it is enabled.
class ZrkBehaviour : public Component {
public:
    /// The identity on its object or the nearest parent; none for a component outside any room object.
    ZrkIdentity* Identity() const;
    /// Whether this client owns its room object.
    bool IsMine() const;

    ZrkBehaviour();
    ~ZrkBehaviour() override;

protected:
    friend class RoomCallbacks;

    virtual void OnConnectServer() {}
    virtual void OnError(ConnectErrorCode /*code*/) {}
    virtual void OnDisconnectedFromServer() {}
    virtual void OnJoinedRoom() {}
    virtual void OnJoinRoomFailed(RoomErrorCode /*code*/) {}
    virtual void OnLeftRoom() {}
    virtual void OnOtherJoinRoom(const ZrkNetworkPlayer& /*player*/) {}
    virtual void OnOtherLeaveRoom(const ZrkNetworkPlayer& /*player*/) {}
    /// Also for this client's own changes.
    virtual void OnPlayerParameterChanged(const ZrkNetworkPlayer& /*player*/,
                                          const std::vector<std::string>& /*changedKeys*/) {}
    virtual void OnRoomParameterChanged(const std::vector<std::string>& /*changedKeys*/) {}
    /// Once, when the room has made this component's object, with its identity set. It comes to every such component
    /// of the object, active or not, enabled or not.
    virtual void OnInstantiate() {}
};

}  // namespace selvik
