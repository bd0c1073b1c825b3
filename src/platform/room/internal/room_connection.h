#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/base/subscription.h"
#include "platform/room/internal/player_list.h"
#include "platform/room/internal/room_client.h"
#include "platform/room/internal/room_link.h"
#include "platform/room/internal/sound_route.h"
#include "platform/room/remote_calls.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/scene_object.h"

// The client's one connection to the room server: what the frame loop keeps of it, and what it shares with the
// connection's thread.

namespace selvik {

struct LinkOpened {};
struct LinkClosed {
    ConnectErrorCode code;
};

struct Arrival {
    /// Of the connection that reported it; those of an older one are dropped.
    std::uint64_t generation;
    /// When it arrived, for the clock's replies.
    double receivedAt;
    std::variant<LinkOpened, wire::Message, LinkClosed> event;
};

/// A room object as this client made it.
struct MadeObject {
    Ref<SceneObject> root;
    std::uint32_t owner = 0;
};

/// A handler on a component of a room object, found once and kept until the scenes change.
struct Route {
    Ref<Component> component;
    std::size_t handler;
};
struct ObjectRoutes {
    Ref<ZrkIdentity> identity;
    std::uint64_t revision = 0;
    std::size_t handlers = 0;
    std::vector<Route> routes;
};

struct ClockSample {
    double roundTrip;
    double offset;
};

/// Shared with the connection's thread and with the voice's.
struct RoomShared {
    std::mutex linkMutex;
    std::unique_ptr<RoomLink> link;
    RoomLinkMaker maker;

    std::mutex inboxMutex;
    std::vector<Arrival> inbox;
    /// Decoded bytes in the inbox.
    std::size_t inboxBytes = 0;
    /// The connection whose messages no longer fit; nothing more of it is taken.
    std::uint64_t overflowed = 0;

    std::mutex receiverMutex;
    SoundRoute::Receiver receiver;

    std::atomic<bool> inRoom = false;
    std::atomic<bool> clockKnown = false;
    std::atomic<double> clockOffset = 0;
};

enum class LinkState { Closed, Opening, Connected };

/// Main thread only.
struct RoomConnection {
    RoomConnection();

    void OnFrame();
    void Handle(const Arrival& arrival);
    void Handle(const wire::Message& message, double receivedAt);
    void Connect(Zrk::ZrkConnectionType type, const std::string& host, int port, int timeoutMilliseconds);
    void Disconnect();
    void Fail(ConnectErrorCode code);
    void Lose();
    void LeaveRoom(bool tell);
    void Close();
    void Send(const wire::Message& message);
    void Post(std::function<void()> work) { local.push_back({generation, std::move(work)}); }
    /// Drops a connection whose server broke the room's bounds.
    void Overrun(const std::string& what);
    bool MaySend(const RemoteCalls::Handler& handler, std::uint32_t sender, std::uint32_t owner) const;
    bool IsOperator(std::uint32_t playerId) const;

    /// Takes the server's first answer, which must say that it speaks this client's protocol.
    void Greet(const wire::Welcome* welcome);
    void TakeClock(const wire::ClockPong& pong, double receivedAt);

    RoomShared& shared;
    CompositeDisposable hooks;

    LinkState state = LinkState::Closed;
    std::uint64_t generation = 0;
    double connectDeadline = 0;
    std::optional<double> joinDeadline;
    PlayerList playersBeforeJoin;
    /// What this client itself started and reports on a later frame.
    std::deque<std::pair<std::uint64_t, std::function<void()>>> local;

    std::optional<ZrkRoom> room;
    std::uint32_t localPlayerId = 0;
    ZrkNetworkPlayer self;
    PlayerList players;
    IZrkObjectPool* pool = nullptr;
    Ref<ZrkManager> manager;
    std::map<std::uint32_t, MadeObject> objects;
    std::unordered_map<std::uint32_t, std::size_t> objectsOf;
    std::function<bool(const RoomParameters&)> isOperator;
    std::set<std::string, std::less<>> audienceTemplates;
    std::unordered_map<std::uint32_t, ObjectRoutes> routes;
    /// Reused by every search for routes and every call, so that they allocate only when they must grow.
    std::vector<Ref<Component>> routeComponents;
    std::vector<Route> dispatching;
    /// The senders whose refused calls have been logged once.
    std::set<std::uint32_t> refusedSenders;

    std::vector<Ref<ZrkBehaviour>> behaviours;
    std::map<std::uint32_t, std::vector<Ref<ZrkIdentity>>> identities;

    double nextPing = 0;
    std::deque<double> pings;
    std::deque<ClockSample> clockSamples;
    std::optional<double> roundTrip;

    std::map<std::int32_t, SyncActions::Command> commands;
    std::uint64_t commandSerial = 0;
};

RoomConnection& TheConnection();
RoomShared& TheRoomShared();

/// Writes the changes over the parameters, and gives the keys that they touched.
std::vector<std::string> MergeParameters(RoomParameters& into, const RoomParameters& changes);

}  // namespace selvik
