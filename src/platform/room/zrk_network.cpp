/*
 * Gives the app plain functions over the one shared connection object, which holds the link state,
 * room, players, identities and pool. Requests are sent through it, while the queries read what it
 * holds at that moment. Outcomes decided here, such as a join that fails at once or a change to
 * this client's own parameters, are posted to the connection, so that their callbacks do not run
 * inside the call that caused them.
 */
#include "platform/room/zrk_network.h"

#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/room/internal/room_callbacks.h"
#include "platform/room/internal/room_connection.h"

namespace selvik {
namespace {

constexpr double JOIN_TIMEOUT_SECONDS = 10;

}  // namespace

namespace ZrkNetwork {

void ConnectServer(Zrk::ZrkConnectionType type, const std::string& host, int port, int timeoutMilliseconds) {
    TheConnection().Connect(type, host, port, timeoutMilliseconds);
}

void JoinRoom(std::uint64_t roomId, const JoinPlayerSettings& settings) {
    auto& connection = TheConnection();
    if (connection.state != LinkState::Connected) {
        // Posted rather than called, so that the caller's own code has returned before its failure
        // handler runs.
        connection.Post([] { RoomCallbacks::JoinRoomFailed(RoomErrorCode::FAILURE); });
        return;
    }
    try {
        connection.Send(wire::Join{roomId, settings});
    } catch (const wire::WireError& error) {
        Log::Error(std::string("A join that cannot be sent: ") + error.what());
        connection.Post([] { RoomCallbacks::JoinRoomFailed(RoomErrorCode::FAILURE); });
        return;
    }
    // Set after the send has succeeded: a join that cannot be encoded leaves the own record, the
    // list of earlier players and the deadline as they were.
    connection.self = {.Id = connection.localPlayerId, .Parameters = settings.m_parameters};
    connection.playersBeforeJoin.Clear();
    // In seconds of real time: a join sent at 42.0 runs out at 52.0.
    connection.joinDeadline = Clock::RealTime() + JOIN_TIMEOUT_SECONDS;
}

void DisconnectServer() { TheConnection().Disconnect(); }

}  // namespace ZrkNetwork

namespace ZrkNetworkCore {

void CreateZrkManager(bool isDontDestroy) {
    auto& connection = TheConnection();
    // With a manager in place nothing changes, not even whether it is kept across scenes.
    if (connection.manager) return;
    auto& object = SceneObject::Create("ZrkManager");
    connection.manager = object.AddComponent<ZrkManager>();
    if (isDontDestroy) object.MakePersistent();
}

bool HasManager() { return static_cast<bool>(TheConnection().manager); }
bool IsConnected() { return TheConnection().state == LinkState::Connected; }
// Points into the connection's own state, so it must be fetched again rather than kept beyond the
// room.
const ZrkRoom* Room() { return TheConnection().room ? &*TheConnection().room : nullptr; }
std::uint32_t LocalPlayerId() { return TheConnection().localPlayerId; }
const std::vector<ZrkNetworkPlayer>& Players() { return TheConnection().players.Ordered(); }

const ZrkNetworkPlayer* FindPlayer(std::uint32_t id) {
    auto& connection = TheConnection();
    // This client's record is kept apart from the list of other players. The room is checked
    // because the local id stays set after leaving.
    if (connection.room && id == connection.localPlayerId) return &connection.self;
    return connection.players.Find(id);
}

void SetOperatorTest(std::function<bool(const RoomParameters&)> isOperator) {
    TheConnection().isOperator = std::move(isOperator);
}

bool IsOperator(std::uint32_t playerId) { return TheConnection().IsOperator(playerId); }

void SetAudienceTemplates(std::vector<std::string> modelPaths) {
    TheConnection().audienceTemplates = {modelPaths.begin(), modelPaths.end()};
}

void SetPlayerParameters(const RoomParameters& changes) {
    auto& connection = TheConnection();
    if (!connection.room) return;
    // Sent first: changes that cannot be sent are not kept either.
    connection.Send(wire::SetPlayerParameters{changes});
    // The own record changes at once, ahead of the callback. The keys are captured by value, but
    // the record is read when the callback runs: after two calls in a row, the first callback
    // already sees the values of both.
    const auto keys = MergeParameters(connection.self.Parameters, changes);
    connection.Post([keys] { RoomCallbacks::PlayerParameterChanged(TheConnection().self, keys); });
}

void SetObjectPool(IZrkObjectPool* pool) { TheConnection().pool = pool; }
IZrkObjectPool* ObjectPool() { return TheConnection().pool; }

// Several identities may carry one id. They are tried in stored order, skipping those gone or
// being destroyed, so if A and B share id 7, B is found once A is going.
ZrkIdentity* FindIdentity(std::uint32_t id) {
    const auto& identities = TheConnection().identities;
    const auto found = identities.find(id);
    if (found == identities.end()) return nullptr;
    for (const auto& identity : found->second)
        if (auto* live = identity.Get(); live && !live->IsBeingDestroyed()) return live;
    return nullptr;
}

std::optional<double> RoundTripMilliseconds() {
    const auto& trip = TheConnection().roundTrip;
    // Kept in seconds: 0.045 is given as 45.
    return trip ? std::optional(*trip * 1000) : std::nullopt;
}

}  // namespace ZrkNetworkCore

}  // namespace selvik
