#include "platform/room/internal/room_connection.h"

#include <algorithm>
#include <cmath>

#include "platform/base/clock.h"
#include "platform/base/immortal.h"
#include "platform/base/log.h"
#include "platform/room/internal/room_callbacks.h"
#include "platform/room/internal/room_objects.h"
#include "platform/room/sync_time_manager.h"
#include "platform/scene/frame.h"

namespace selvik {
namespace {

/// Quick pings until the clock is well known, then slow ones that follow its drift.
constexpr double FIRST_PING_INTERVAL = 0.25;
constexpr double PING_INTERVAL = 2;
constexpr std::size_t FIRST_PINGS = 4;
/// The replies among which the one with the shortest round trip gives the offset.
constexpr std::size_t CLOCK_SAMPLES = 8;
constexpr double ROUND_TRIP_SMOOTHING = 0.2;
/// Pings that may still be answered; an answer to any other is not one.
constexpr std::size_t OUTSTANDING_PINGS = 8;
/// A reply that took longer says nothing about the clock.
constexpr double LONGEST_ROUND_TRIP = 10;
/// Of the server's clock, in milliseconds: some 285,000 years, and what a double still holds exactly.
constexpr std::uint64_t LATEST_SERVER_TIME = std::uint64_t{1} << 53;

/// What the connection's thread may hand the frame loop between two frames, in decoded bytes. Beyond it the
/// connection is dropped, and the client connects again.
constexpr std::size_t MAX_INBOX_BYTES = 32 << 20;
/// Of a room. A server that reports more is dropped.
constexpr std::size_t MAX_PLAYERS = 10'000;

RoomLink::Events EventsFor(std::uint64_t generation) {
    const auto push = [generation](std::variant<LinkOpened, wire::Message, LinkClosed> event, std::size_t bytes) {
        auto& shared = TheRoomShared();
        const std::scoped_lock lock(shared.inboxMutex);
        if (shared.overflowed == generation) return;
        // A server that sends faster than the frames take it is cut off, rather than let it fill the memory.
        if (shared.inboxBytes + bytes > MAX_INBOX_BYTES) {
            Log::Error("The room server sent more than the frames can take (" + std::to_string(MAX_INBOX_BYTES) +
                       " bytes waiting); the connection is dropped");
            shared.overflowed = generation;
            shared.inbox.push_back({generation, Clock::RealTime(), LinkClosed{ConnectErrorCode::ConnectionLost}});
            return;
        }
        shared.inboxBytes += bytes;
        shared.inbox.push_back({generation, Clock::RealTime(), std::move(event)});
    };
    return {
        .opened = [push] { push(LinkOpened{}, 0); },
        .received =
            [push](wire::Message message, std::size_t bytes) {
                // Sound goes to the voice objects at once, past the frame loop.
                if (const auto* sound = std::get_if<wire::Sound>(&message)) {
                    auto& shared = TheRoomShared();
                    const std::scoped_lock lock(shared.receiverMutex);
                    if (shared.receiver) Guarded("Sound receiver", [&] { shared.receiver(*sound); });
                    return;
                }
                push(std::move(message), bytes);
            },
        .closed = [push](ConnectErrorCode code) { push(LinkClosed{code}, 0); },
    };
}

}  // namespace

RoomConnection& TheConnection() { return Immortal<RoomConnection>(); }
RoomShared& TheRoomShared() { return Immortal<RoomShared>(); }

std::vector<std::string> MergeParameters(RoomParameters& into, const RoomParameters& changes) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : changes) {
        into[key] = value;
        keys.push_back(key);
    }
    return keys;
}

RoomConnection::RoomConnection() : shared(TheRoomShared()) {
    hooks.Add(Frame::On(Frame::Phase::Messages, [this] { OnFrame(); }));
    hooks.Add(Frame::On(Frame::Phase::Quit, [this] { Close(); }));
}

void RoomConnection::Connect(Zrk::ZrkConnectionType type, const std::string& host, int port, int timeoutMilliseconds) {
    Disconnect();
    state = LinkState::Opening;
    const auto mine = ++generation;
    connectDeadline = Clock::RealTime() + std::max(timeoutMilliseconds, 0) / 1000.0;
    std::unique_ptr<RoomLink> link;
    try {
        if (shared.maker) {
            link = shared.maker(type, host, port, EventsFor(mine));
        } else if (type == Zrk::ZrkConnectionType::TCP) {
            link = RoomLinks::OpenTcp(host, port, EventsFor(mine));
        } else {
            link = RoomLinks::OpenEnet(host, port, EventsFor(mine));
        }
    } catch (...) {
        Log::Error("No connection to the room server: " + ErrorText(std::current_exception()));
    }
    if (!link) {
        EventsFor(mine).closed(ConnectErrorCode::Unreachable);
        return;
    }
    const std::scoped_lock lock(shared.linkMutex);
    shared.link = std::move(link);
}

void RoomConnection::Close() {
    std::unique_ptr<RoomLink> link;
    {
        const std::scoped_lock lock(shared.linkMutex);
        link = std::move(shared.link);
    }
    {
        const std::scoped_lock lock(shared.inboxMutex);
        shared.inbox.clear();
        shared.inboxBytes = 0;
    }
    ++generation;
    local.clear();
    state = LinkState::Closed;
    joinDeadline.reset();
    playersBeforeJoin.Clear();
    pings.clear();
    clockSamples.clear();
    roundTrip.reset();
    shared.clockKnown = false;
    // Its thread is joined here, outside the lock that its reports may wait for.
    link.reset();
}

void RoomConnection::Disconnect() {
    if (state == LinkState::Closed) return;
    const bool wasConnected = state == LinkState::Connected;
    Close();
    LeaveRoom(true);
    if (wasConnected) RoomCallbacks::DisconnectedFromServer();
}

void RoomConnection::Fail(ConnectErrorCode code) {
    Close();
    RoomCallbacks::Error(code);
    RoomCallbacks::DisconnectedFromServer();
}

void RoomConnection::Lose() {
    Close();
    LeaveRoom(true);
    RoomCallbacks::DisconnectedFromServer();
}

void RoomConnection::LeaveRoom(bool tell) {
    if (!room) return;
    shared.inRoom = false;
    room.reset();
    if (tell) RoomCallbacks::LeftRoom();
    RoomObjects::RemoveAll();
    players.Clear();
    commands.clear();
    routes.clear();
    refusedSenders.clear();
}

void RoomConnection::Overrun(const std::string& what) {
    Log::Error("The room server sent " + what + "; the connection is dropped");
    Lose();
}

void RoomConnection::Send(const wire::Message& message) {
    const std::scoped_lock lock(shared.linkMutex);
    if (shared.link) shared.link->Send(message);
}

void RoomConnection::OnFrame() {
    std::vector<Arrival> arrivals;
    {
        const std::scoped_lock lock(shared.inboxMutex);
        arrivals.swap(shared.inbox);
        shared.inboxBytes = 0;
    }
    // A callback may disconnect, and what came for the old connection is then dropped.
    for (const auto& arrival : arrivals)
        if (arrival.generation == generation) Handle(arrival);
    while (!local.empty()) {
        auto [mine, work] = std::move(local.front());
        local.pop_front();
        if (mine == generation) Guarded("Room", work);
    }

    const double now = Clock::RealTime();
    if (state == LinkState::Opening && now >= connectDeadline) Fail(ConnectErrorCode::Timeout);
    if (joinDeadline && now >= *joinDeadline) {
        joinDeadline.reset();
        playersBeforeJoin.Clear();
        RoomCallbacks::JoinRoomFailed(RoomErrorCode::FAILURE);
    }
    if (state == LinkState::Connected && now >= nextPing) {
        nextPing = now + (clockSamples.size() < FIRST_PINGS ? FIRST_PING_INTERVAL : PING_INTERVAL);
        pings.push_back(now);
        if (pings.size() > OUTSTANDING_PINGS) pings.pop_front();
        Send(wire::ClockPing{now});
    }
    if (room && !commands.empty() && SyncTimeManager::IsSync())
        SyncActions::RunFrame(commands, SyncTimeManager::GetSyncPlayTime(false));
}

void RoomConnection::Handle(const Arrival& arrival) {
    std::visit(
        [&]<class Event>(const Event& event) {
            if constexpr (std::same_as<Event, LinkOpened>) {
                Send(wire::Hello{});
            } else if constexpr (std::same_as<Event, LinkClosed>) {
                if (state == LinkState::Opening) {
                    Fail(event.code);
                } else {
                    Lose();
                }
            } else {
                Handle(event, arrival.receivedAt);
            }
        },
        arrival.event);
}

namespace {

// One for each kind of message that the server sends once it has said hello. What only a client sends is of no use
// coming back, and a second welcome says nothing.

template <class Message>
void On(RoomConnection& /*connection*/, const Message& /*message*/) {}

void On(RoomConnection& /*connection*/, const wire::Refused& refused) {
    Log::Warning("The room server refused this client: " + refused.reason);
}

void On(RoomConnection& connection, const wire::Joined& joined) {
    if (!connection.joinDeadline) return;
    connection.joinDeadline.reset();
    connection.LeaveRoom(false);
    connection.room = joined.room;
    connection.localPlayerId = joined.playerId;
    connection.self.Id = joined.playerId;
    connection.players = std::exchange(connection.playersBeforeJoin, {});
    connection.shared.inRoom = true;
    // A copy, as a callback may see another leave.
    const auto present = connection.players.Ordered();
    for (const auto& player : present) RoomCallbacks::OtherJoinRoom(player);
    RoomCallbacks::JoinedRoom();
}

void On(RoomConnection& connection, const wire::JoinRefused& refused) {
    if (!connection.joinDeadline) return;
    connection.joinDeadline.reset();
    connection.playersBeforeJoin.Clear();
    RoomCallbacks::JoinRoomFailed(refused.code);
}

void On(RoomConnection& connection, const wire::PlayerJoined& joined) {
    const bool joining = connection.joinDeadline.has_value();
    auto& list = joining ? connection.playersBeforeJoin : connection.players;
    if (!joining && (!connection.room || joined.player.Id == connection.localPlayerId)) return;
    if (auto* known = list.Find(joined.player.Id)) {
        *known = joined.player;
        return;
    }
    if (list.Size() >= MAX_PLAYERS) return connection.Overrun("more players than a room holds");
    list.Add(joined.player);
    if (!joining) RoomCallbacks::OtherJoinRoom(joined.player);
}

void On(RoomConnection& connection, const wire::PlayerLeft& left) {
    // Moved out first: the callbacks may look at the list, which no longer holds the player.
    const auto player = connection.players.Remove(left.playerId);
    if (player) RoomCallbacks::OtherLeaveRoom(*player);
}

void On(RoomConnection& connection, const wire::PlayerParametersChanged& changed) {
    // This client's own changes were reported when it made them.
    auto* player = connection.players.Find(changed.playerId);
    if (!connection.room || !player) return;
    const auto keys = MergeParameters(player->Parameters, changed.changes);
    RoomCallbacks::PlayerParameterChanged(ZrkNetworkPlayer(*player), keys);
}

void On(RoomConnection& connection, const wire::RoomParametersChanged& changed) {
    if (connection.room)
        RoomCallbacks::RoomParameterChanged(MergeParameters(connection.room->Parameter, changed.changes));
}

void On(RoomConnection& connection, const wire::Instantiate& made) {
    if (connection.room) RoomObjects::Make(made);
}

void On(RoomConnection& connection, const wire::Destroy& destroyed) {
    if (connection.room) RoomObjects::Remove(destroyed.objectId);
}

void On(RoomConnection& connection, const wire::Call& call) {
    if (connection.room) RoomObjects::Dispatch(call);
}

void On(RoomConnection& connection, const wire::ActionCommand& command) {
    if (connection.room) connection.commands[command.kind] = {command, ++connection.commandSerial};
}

void On(RoomConnection& connection, const wire::ActionStop& stop) {
    if (!connection.room) return;
    connection.commands.erase(stop.kind);
    SyncActions::Stop(stop.kind);
}

}  // namespace

void RoomConnection::Handle(const wire::Message& message, double receivedAt) {
    // Until the server has said which protocol it speaks, nothing else it says counts, but a refusal.
    if (state == LinkState::Opening && !std::holds_alternative<wire::Refused>(message))
        return Greet(std::get_if<wire::Welcome>(&message));
    std::visit(
        [&]<class Message>(const Message& m) {
            if constexpr (std::same_as<Message, wire::ClockPong>) {
                TakeClock(m, receivedAt);
            } else {
                On(*this, m);
            }
        },
        message);
}

void RoomConnection::Greet(const wire::Welcome* welcome) {
    if (!welcome || welcome->version != wire::PROTOCOL_VERSION) {
        Log::Error(welcome ? "The room server speaks another protocol: version " + std::to_string(welcome->version) +
                                 ", and this app " + std::to_string(wire::PROTOCOL_VERSION)
                           : "The room server speaks another protocol: it answered Hello with no Welcome");
        Fail(ConnectErrorCode::ProtocolError);
        return;
    }
    state = LinkState::Connected;
    nextPing = 0;
    RoomCallbacks::ConnectServer();
}

void RoomConnection::TakeClock(const wire::ClockPong& pong, double receivedAt) {
    // Only the answer to a ping of this connection that is still waiting, once: anything else could set the clock
    // anywhere.
    const auto ping = std::ranges::find(pings, pong.sentAt);
    if (ping == pings.end()) return;
    pings.erase(ping);
    const double trip = receivedAt - pong.sentAt;
    if (!(trip >= 0 && trip <= LONGEST_ROUND_TRIP) || pong.serverTime > LATEST_SERVER_TIME) return;
    const double offset = static_cast<double>(pong.serverTime) / 1000 + trip / 2 - receivedAt;
    if (!std::isfinite(offset)) return;
    clockSamples.push_back({trip, offset});
    if (clockSamples.size() > CLOCK_SAMPLES) clockSamples.pop_front();
    shared.clockOffset = std::ranges::min(clockSamples, {}, &ClockSample::roundTrip).offset;
    shared.clockKnown = true;
    roundTrip = roundTrip ? *roundTrip + ROUND_TRIP_SMOOTHING * (trip - *roundTrip) : trip;
}

bool RoomConnection::IsOperator(std::uint32_t playerId) const {
    if (playerId == 0 || !room || !isOperator) return false;
    if (playerId == localPlayerId) return isOperator(self.Parameters);
    const auto* player = players.Find(playerId);
    return player && isOperator(player->Parameters);
}

bool RoomConnection::MaySend(const RemoteCalls::Handler& handler, std::uint32_t sender, std::uint32_t owner) const {
    // The room itself speaks for the service, which has checked what a fan asked of it.
    if (sender == 0 || IsOperator(sender)) return true;
    const bool ownerMay = handler.marker == RpcMarker::Plain || handler.senders == RpcSenders::OwnerToo;
    return ownerMay && owner != 0 && sender == owner;
}

}  // namespace selvik
