/*
 * Keeps the client's side of a room session: one link to the server, the room with its players and
 * objects, and an estimate of the server's clock. The link's thread puts what arrives into an
 * inbox, except sound, which goes straight to the receiver; OnFrame empties the inbox on the main
 * thread, then runs posted work, timeouts and pings. Arrivals and posted work carry the generation
 * of their connection and are dropped once it is over. A session goes from Connect through Hello
 * and Welcome to JoinRoom and Joined, and object messages are ignored while there is no room.
 */
#include "platform/room/internal/room_client.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <mutex>
#include <set>
#include <unordered_map>

#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/immortal.h"
#include "platform/base/log.h"
#include "platform/debug/reach.h"
#include "platform/room/internal/room_link.h"
#include "platform/room/internal/sound_route.h"
#include "platform/room/remote_calls.h"
#include "platform/room/sync_time_manager.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/frame.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template.h"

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
    static void OtherJoinRoom(const ZrkNetworkPlayer& player) {
        Raise([&player](ZrkBehaviour& b) { b.OnOtherJoinRoom(player); });
    }
    static void OtherLeaveRoom(const ZrkNetworkPlayer& player) {
        Raise([&player](ZrkBehaviour& b) { b.OnOtherLeaveRoom(player); });
    }
    static void PlayerParameterChanged(const ZrkNetworkPlayer& player, const std::vector<std::string>& keys) {
        Raise([&](ZrkBehaviour& b) { b.OnPlayerParameterChanged(player, keys); });
    }
    static void RoomParameterChanged(const std::vector<std::string>& keys) {
        Raise([&keys](ZrkBehaviour& b) { b.OnRoomParameterChanged(keys); });
    }
    // Called by Make for one behaviour at a time. It skips the test for active and enabled that
    // Raise makes, so inactive children of a new object are told too.
    static void Instantiate(ZrkBehaviour& behaviour) {
        Guarded("OnInstantiate", [&] { behaviour.OnInstantiate(); });
    }

private:
    template <class Callback>
    static void Raise(const Callback& callback) {
        // A callback may make or destroy behaviours; those made during it wait for the next.
        for (const auto& behaviour : RoomClient::Behaviours()) {
            // The loop runs over a copy of the list, so the reference is looked up anew here: an
            // earlier callback may have destroyed or disabled this behaviour.
            auto* live = behaviour.Get();
            if (live && live->IsActiveAndEnabled() && !live->IsBeingDestroyed())
                Guarded("Room callback", [&] { callback(*live); });
        }
    }
};

namespace {

// Counted from the sending of the join. An answer that comes later is ignored, as the deadline is
// unset by then.
constexpr double JOIN_TIMEOUT_SECONDS = 10;
/// Quick pings until the clock is well known, then slow ones that follow its drift.
constexpr double FIRST_PING_INTERVAL = 0.25;
constexpr double PING_INTERVAL = 2;
// Counts accepted clock samples, not pings sent, so lost or rejected replies prolong the quick
// phase.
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
constexpr std::size_t MAX_OBJECTS = 4096;
constexpr std::size_t MAX_OBJECTS_OF_AN_OWNER = 512;

// Tells the main thread that the transport is up, which it answers with Hello; the connection
// still counts as opening.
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

/// The players of a room in the order in which they came, found by id.
class PlayerList {
public:
    const std::vector<ZrkNetworkPlayer>& Ordered() const { return ordered; }
    std::size_t Size() const { return ordered.size(); }

    // The pointer goes into the vector, so it holds only until a player is next added or removed.
    ZrkNetworkPlayer* Find(std::uint32_t id) {
        const auto found = at.find(id);
        return found == at.end() ? nullptr : &ordered[found->second];
    }
    const ZrkNetworkPlayer* Find(std::uint32_t id) const {
        const auto found = at.find(id);
        return found == at.end() ? nullptr : &ordered[found->second];
    }
    // The id must not be in the list yet, which callers find out with Find. The index is the size
    // before the push: with three players present, the new one is at 3.
    void Add(ZrkNetworkPlayer player) {
        at.emplace(player.Id, ordered.size());
        ordered.push_back(std::move(player));
    }
    std::optional<ZrkNetworkPlayer> Remove(std::uint32_t id) {
        const auto found = at.find(id);
        if (found == at.end()) return std::nullopt;
        const auto index = found->second;
        at.erase(found);
        auto player = std::move(ordered[index]);
        ordered.erase(ordered.begin() + static_cast<std::ptrdiff_t>(index));
        // Those behind the gap have moved up by one. When 7 leaves the ids 5, 7, 9, 12, the index
        // of 9 becomes 1 and that of 12 becomes 2.
        for (auto i = index; i < ordered.size(); ++i) at[ordered[i].Id] = i;
        return player;
    }
    void Clear() {
        ordered.clear();
        at.clear();
    }

private:
    std::vector<ZrkNetworkPlayer> ordered;
    // For an id in the map, ordered at its index holds the player with that id; both must change
    // together.
    std::unordered_map<std::uint32_t, std::size_t> at;
};

/// A room object as this client made it.
struct MadeObject {
    Ref<SceneObject> root;
    // Kept beside the reference, so that Remove can lower the owner's count even when the object
    // itself is already gone.
    std::uint32_t owner = 0;
};

/// A handler on a component of a room object, found once and kept until the scenes change.
struct Route {
    Ref<Component> component;
    // An index into RemoteCalls::All() rather than a pointer, as a later registration may move the
    // handlers in memory.
    std::size_t handler;
};
// The routes of one object with the state they were found in. They hold while the identity, the
// scene revision and the number of registered handlers are all unchanged.
struct Routes {
    Ref<ZrkIdentity> identity;
    std::uint64_t revision = 0;
    std::size_t handlers = 0;
    std::vector<Route> routes;
};

struct ClockSample {
    double roundTrip;
    // Seconds to add to this client's real time to get the server's time.
    double offset;
};

/// Shared with the connection's thread and with the voice's.
struct Shared {
    // Held while a message is handed to the link, so that Close cannot destroy the link under a
    // sender on another thread.
    std::mutex linkMutex;
    std::unique_ptr<RoomLink> link;
    RoomLinkMaker maker;

    // Guards the inbox, its byte count and the overflow mark, which the link's thread and the main
    // thread both change.
    std::mutex inboxMutex;
    std::vector<Arrival> inbox;
    /// Decoded bytes in the inbox.
    std::size_t inboxBytes = 0;
    /// The connection whose messages no longer fit; nothing more of it is taken.
    std::uint64_t overflowed = 0;

    // Held while the receiver runs, so once SetReceiver returns, the old receiver is no longer at
    // work. A receiver must therefore not call SetReceiver itself.
    std::mutex receiverMutex;
    SoundRoute::Receiver receiver;

    // Mirrors whether there is a room, for threads that may not look at the client's own state.
    std::atomic<bool> inRoom = false;
    // Set after the offset is stored, so a reader that sees true also finds a measured offset.
    std::atomic<bool> clockKnown = false;
    std::atomic<double> clockOffset = 0;
};

enum class LinkState { Closed, Opening, Connected };

/// Main thread only.
struct Client {
    // On quit Close runs by itself: it joins the link's thread without raising callbacks in a
    // program that is ending.
    Client() {
        hooks.Add(Frame::On(Frame::Phase::Messages, [this] { OnFrame(); }));
        hooks.Add(Frame::On(Frame::Phase::Quit, [this] { Close(); }));
    }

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
    // The work is tied to the present connection: closing or replacing it drops what has not run
    // yet.
    void Post(std::function<void()> work) { local.push_back({generation, std::move(work)}); }
    /// Drops a connection whose server broke the room's bounds.
    void Overrun(const std::string& what);
    void TakeClock(const wire::ClockPong& pong, double receivedAt);
    bool MaySend(const RemoteCalls::Handler& handler, std::uint32_t sender, std::uint32_t owner) const;
    bool IsOperator(std::uint32_t playerId) const;

    Shared& shared = Immortal<Shared>();
    CompositeDisposable hooks;

    LinkState state = LinkState::Closed;
    // Raised by Connect and again by Close. The first connection is 1, its end makes it 2, the
    // next connection is 3; no link gets 0, so an overflow mark of 0 matches none.
    std::uint64_t generation = 0;
    double connectDeadline = 0;
    // Set while a join waits for its answer. It also decides whether reported players go to the
    // waiting list or to the current room.
    std::optional<double> joinDeadline;
    PlayerList playersBeforeJoin;
    /// What this client itself started and reports on a later frame.
    std::deque<std::pair<std::uint64_t, std::function<void()>>> local;

    std::optional<ZrkRoom> room;
    std::uint32_t localPlayerId = 0;
    // This client's own player, kept apart from the list of the others.
    ZrkNetworkPlayer self;
    PlayerList players;
    // Borrowed, not owned: it must live as long as it is set here.
    IZrkObjectPool* pool = nullptr;
    Ref<ZrkManager> manager;
    std::map<std::uint32_t, MadeObject> objects;
    std::unordered_map<std::uint32_t, std::size_t> objectsOf;
    // While this is empty, nobody counts as an operator.
    std::function<bool(const RoomParameters&)> isOperator;
    std::set<std::string, std::less<>> audienceTemplates;
    std::unordered_map<std::uint32_t, Routes> routes;
    /// Reused by every search for routes and every call, so that they allocate only when they must grow.
    std::vector<Ref<Component>> routeComponents;
    std::vector<Route> dispatching;
    /// The senders whose refused calls have been logged once.
    std::set<std::uint32_t> refusedSenders;

    std::vector<Ref<ZrkBehaviour>> behaviours;
    // Several identities may stand under one id for a while, such as one being destroyed beside
    // its successor; FindIdentity picks the first that is live.
    std::map<std::uint32_t, std::vector<Ref<ZrkIdentity>>> identities;

    double nextPing = 0;
    // The times at which unanswered pings were sent, oldest first. A reply is matched by this
    // exact value.
    std::deque<double> pings;
    std::deque<ClockSample> clockSamples;
    std::optional<double> roundTrip;

    // By kind, so a new command replaces the earlier one of its kind.
    std::map<std::int32_t, SyncActions::Command> commands;
    // Rises with each command received, so a repeated command can be told from the one it
    // replaces.
    std::uint64_t commandSerial = 0;
};

Client& TheClient() { return Immortal<Client>(); }
Shared& TheShared() { return Immortal<Shared>(); }

// Makes the callbacks for one connection. They hold its number rather than any client state, so
// they can run on the link's thread, and what they report late is recognised as old.
RoomLink::Events EventsFor(std::uint64_t generation) {
    const auto push = [generation](std::variant<LinkOpened, wire::Message, LinkClosed> event, std::size_t bytes) {
        auto& shared = TheShared();
        const std::scoped_lock lock(shared.inboxMutex);
        // The end of the connection is already in the inbox by then, so the link's own report of
        // closing is not needed either.
        if (shared.overflowed == generation) return;
        // A server that sends faster than the frames take it is cut off, rather than let it fill the memory.
        if (shared.inboxBytes + bytes > MAX_INBOX_BYTES) {
            Log::Error("The room server sent more than the frames can take (" + std::to_string(MAX_INBOX_BYTES) +
                       " bytes waiting); the connection is dropped");
            // With 33,000,000 bytes waiting, a message of 600,000 makes 33,600,000, over the limit
            // of 33,554,432. The message is dropped, and the end of the connection is queued
            // behind those that fitted, which are still handled first.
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
                    auto& shared = TheShared();
                    const std::scoped_lock lock(shared.receiverMutex);
                    // Sound is not counted against the inbox, and is dropped when there is no
                    // receiver.
                    if (shared.receiver) Guarded("Sound receiver", [&] { shared.receiver(*sound); });
                    return;
                }
                push(std::move(message), bytes);
            },
        .closed = [push](ConnectErrorCode code) { push(LinkClosed{code}, 0); },
    };
}

// Keys that the changes do not name stay as they are. Changing b to 3 in a = 1, b = 2 leaves a =
// 1, b = 3 and gives the key b, which is listed even if its value was 3 before.
std::vector<std::string> Merge(RoomParameters& into, const RoomParameters& changes) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : changes) {
        into[key] = value;
        keys.push_back(key);
    }
    return keys;
}

// Returns without waiting for the server; success or failure is reported by callbacks from a later
// frame.
void Client::Connect(Zrk::ZrkConnectionType type, const std::string& host, int port, int timeoutMilliseconds) {
    // Ends the old connection first, whose callbacks run inside this call, before the new state is
    // set.
    Disconnect();
    state = LinkState::Opening;
    const auto mine = ++generation;
    // A timeout of 1500 gives 1.5 seconds. Zero or less means that an attempt still opening at the
    // next frame fails there.
    connectDeadline = Clock::RealTime() + std::max(timeoutMilliseconds, 0) / 1000.0;
    std::unique_ptr<RoomLink> link;
    try {
        // A maker that has been set takes the place of both transports, whatever type was asked
        // for.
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
        // The failure goes through the inbox like one that a link reports, so its callbacks come
        // from a frame and not from inside this call.
        EventsFor(mine).closed(ConnectErrorCode::Unreachable);
        return;
    }
    // The link may have reported events already. They wait in the inbox until a frame on this same
    // thread, by which time the link is stored and Hello can be sent.
    const std::scoped_lock lock(shared.linkMutex);
    shared.link = std::move(link);
}

// Ends the connection without a callback and leaves the room alone; callers go on with LeaveRoom
// and the callbacks that fit their case.
void Client::Close() {
    std::unique_ptr<RoomLink> link;
    {
        const std::scoped_lock lock(shared.linkMutex);
        // Taken out under the lock, so that senders on other threads find no link from here on.
        link = std::move(shared.link);
    }
    {
        const std::scoped_lock lock(shared.inboxMutex);
        shared.inbox.clear();
        shared.inboxBytes = 0;
    }
    // The old link still runs until the last line and may fill the inbox again. The new number
    // makes such arrivals stale.
    ++generation;
    local.clear();
    state = LinkState::Closed;
    joinDeadline.reset();
    playersBeforeJoin.Clear();
    pings.clear();
    clockSamples.clear();
    roundTrip.reset();
    // The voice's threads read this, and get no shared time until the next connection has measured
    // it.
    shared.clockKnown = false;
    // Its thread is joined here, outside the lock that its reports may wait for.
    link.reset();
}

void Client::Disconnect() {
    // Close sets this state before any callback runs, so a callback that disconnects once more
    // ends here.
    if (state == LinkState::Closed) return;
    // Read before Close resets the state. An attempt that was still opening ends without the
    // callback below.
    const bool wasConnected = state == LinkState::Connected;
    Close();
    LeaveRoom(true);
    if (wasConnected) RoomCallbacks::DisconnectedFromServer();
}

// For a connection that never got as far as Connected. It needs no LeaveRoom, as a room is entered
// only after that.
void Client::Fail(ConnectErrorCode code) {
    Close();
    RoomCallbacks::Error(code);
    RoomCallbacks::DisconnectedFromServer();
}

// For a connection that was up. The behaviours hear that the room is left before they hear that
// the server is gone, and no error code is passed on.
void Client::Lose() {
    Close();
    LeaveRoom(true);
    RoomCallbacks::DisconnectedFromServer();
}

// With tell false the room is left silently, as when another room takes its place. Does nothing
// outside a room, so it may be called twice.
void Client::LeaveRoom(bool tell) {
    if (!room) return;
    // First of all, so that the voice's threads stop sending to a room that is being taken down.
    shared.inRoom = false;
    room.reset();
    // The room already reads as left here, but its players and objects are still there for the
    // callbacks to look at.
    if (tell) RoomCallbacks::LeftRoom();
    RoomObjects::RemoveAll();
    // The own player is not cleared: on a change of rooms it already holds the parameters of the
    // new join.
    players.Clear();
    commands.clear();
    routes.clear();
    refusedSenders.clear();
}

void Client::Overrun(const std::string& what) {
    Log::Error("The room server sent " + what + "; the connection is dropped");
    Lose();
}

// Without a link the message is dropped. An error in encoding it passes to the caller, which
// JoinRoom relies on.
void Client::Send(const wire::Message& message) {
    const std::scoped_lock lock(shared.linkMutex);
    if (shared.link) shared.link->Send(message);
}

void Client::OnFrame() {
    std::vector<Arrival> arrivals;
    {
        const std::scoped_lock lock(shared.inboxMutex);
        // The swap takes everything at once, so the link's thread waits for no more than this and
        // never for a callback.
        arrivals.swap(shared.inbox);
        shared.inboxBytes = 0;
    }
    // A callback may disconnect, and what came for the old connection is then dropped.
    for (const auto& arrival : arrivals)
        if (arrival.generation == generation) Handle(arrival);
    while (!local.empty()) {
        // Moved out and removed before it runs, because the work may post more or close the
        // connection, which empties the queue. What it posts runs in this same frame.
        auto [mine, work] = std::move(local.front());
        local.pop_front();
        if (mine == generation) Guarded("Room", work);
    }

    const double now = Clock::RealTime();
    // Opening lasts until Welcome, so the deadline covers the handshake as well. Arrivals were
    // handled above, so a Welcome already in the inbox wins over the timeout.
    if (state == LinkState::Opening && now >= connectDeadline) Fail(ConnectErrorCode::Timeout);
    if (joinDeadline && now >= *joinDeadline) {
        // Unset before the callback, which may start another join and set a deadline of its own.
        joinDeadline.reset();
        playersBeforeJoin.Clear();
        RoomCallbacks::JoinRoomFailed(RoomErrorCode::FAILURE);
    }
    if (state == LinkState::Connected && now >= nextPing) {
        // A quarter of a second until four samples are in, then two seconds.
        nextPing = now + (clockSamples.size() < FIRST_PINGS ? FIRST_PING_INTERVAL : PING_INTERVAL);
        pings.push_back(now);
        if (pings.size() > OUTSTANDING_PINGS) pings.pop_front();
        Send(wire::ClockPing{now});
    }
    if (room && !commands.empty() && SyncTimeManager::IsSync())
        SyncActions::RunFrame(commands, SyncTimeManager::GetSyncPlayTime(false));
}

void Client::Handle(const Arrival& arrival) {
    std::visit(
        [&]<class Event>(const Event& event) {
            if constexpr (std::same_as<Event, LinkOpened>) {
                // The state stays Opening: the connection counts only when Welcome has come.
                Send(wire::Hello{});
            } else if constexpr (std::same_as<Event, LinkClosed>) {
                // An attempt that fails reports its code as an error, while a connection that was
                // up is reported as lost, without the code.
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

void Client::Handle(const wire::Message& message, double receivedAt) {
    if (const auto* refused = std::get_if<wire::Refused>(&message)) {
        // Only logged; the state changes when the link closes or a deadline passes.
        Log::Warning("The room server refused this client: " + refused->reason);
        return;
    }
    if (state == LinkState::Opening) {
        const auto* welcome = std::get_if<wire::Welcome>(&message);
        // Before the handshake is done nothing but a Welcome with exactly this version is
        // accepted.
        if (!welcome || welcome->version != wire::PROTOCOL_VERSION) {
            Log::Error(welcome
                           ? "The room server speaks another protocol: version " + std::to_string(welcome->version) +
                                 ", and this app " + std::to_string(wire::PROTOCOL_VERSION)
                           : "The room server speaks another protocol: it answered Hello with no Welcome");
            Fail(ConnectErrorCode::ProtocolError);
            return;
        }
        state = LinkState::Connected;
        // Lets the first ping go out later in this same frame, as pings come after the arrivals.
        nextPing = 0;
        RoomCallbacks::ConnectServer();
        return;
    }
    std::visit(
        [&]<class M>(const M& m) {
            if constexpr (std::same_as<M, wire::Joined>) {
                // No join is waiting, for example because it timed out; entering the room now
                // would contradict the failure already reported.
                if (!joinDeadline) return;
                joinDeadline.reset();
                // Must come before the new room is filled in, as it clears the room, players and
                // objects. LeftRoom is not raised for the room that is replaced.
                LeaveRoom(false);
                room = m.room;
                localPlayerId = m.playerId;
                self.Id = m.playerId;
                // The players gathered while the join waited become those of the room, and the
                // waiting list is left empty for the next join.
                players = std::exchange(playersBeforeJoin, {});
                shared.inRoom = true;
                // A copy, as a callback may see another leave.
                const auto present = players.Ordered();
                // The players already present are reported before JoinedRoom, so a behaviour knows
                // them by then.
                for (const auto& player : present) RoomCallbacks::OtherJoinRoom(player);
                RoomCallbacks::JoinedRoom();
            } else if constexpr (std::same_as<M, wire::JoinRefused>) {
                if (!joinDeadline) return;
                joinDeadline.reset();
                playersBeforeJoin.Clear();
                RoomCallbacks::JoinRoomFailed(m.code);
            } else if constexpr (std::same_as<M, wire::PlayerJoined>) {
                // While a join waits, arriving players belong to the room being entered, even if
                // this client is still in another.
                auto& list = joinDeadline ? playersBeforeJoin : players;
                if (!joinDeadline && (!room || m.player.Id == localPlayerId)) return;
                // A player reported again has its data replaced in place, without a second
                // callback and without losing its position.
                if (auto* known = list.Find(m.player.Id)) {
                    *known = m.player;
                    return;
                }
                if (list.Size() >= MAX_PLAYERS) return Overrun("more players than a room holds");
                list.Add(m.player);
                // Those gathered during a join are reported when Joined comes.
                if (!joinDeadline) RoomCallbacks::OtherJoinRoom(m.player);
            } else if constexpr (std::same_as<M, wire::PlayerLeft>) {
                // Moved out first: the callbacks may look at the list, which no longer holds the player.
                const auto player = players.Remove(m.playerId);
                if (!player) return;
                RoomCallbacks::OtherLeaveRoom(*player);
            } else if constexpr (std::same_as<M, wire::PlayerParametersChanged>) {
                // This client's own changes were reported when it made them.
                auto* player = players.Find(m.playerId);
                if (!room || !player) return;
                const auto keys = Merge(player->Parameters, m.changes);
                // Passes a copy, as a callback may change the list, which would leave a reference
                // into it dangling.
                RoomCallbacks::PlayerParameterChanged(ZrkNetworkPlayer(*player), keys);
            } else if constexpr (std::same_as<M, wire::RoomParametersChanged>) {
                if (!room) return;
                RoomCallbacks::RoomParameterChanged(Merge(room->Parameter, m.changes));
            } else if constexpr (std::same_as<M, wire::Instantiate>) {
                if (room) RoomObjects::Make(m);
            } else if constexpr (std::same_as<M, wire::Destroy>) {
                if (room) RoomObjects::Remove(m.objectId);
            } else if constexpr (std::same_as<M, wire::Call>) {
                if (room) RoomObjects::Dispatch(m);
            } else if constexpr (std::same_as<M, wire::ClockPong>) {
                TakeClock(m, receivedAt);
            } else if constexpr (std::same_as<M, wire::ActionCommand>) {
                if (room) commands[m.kind] = {m, ++commandSerial};
            } else if constexpr (std::same_as<M, wire::ActionStop>) {
                if (!room) return;
                // Removed before it is stopped, so that the end of the frame does not run it
                // again.
                commands.erase(m.kind);
                SyncActions::Stop(m.kind);
            }
            // What only a client sends is of no use coming back.
        },
        message);
}

void Client::TakeClock(const wire::ClockPong& pong, double receivedAt) {
    // Only the answer to a ping of this connection that is still waiting, once: anything else could set the clock
    // anywhere.
    const auto ping = std::ranges::find(pings, pong.sentAt);
    if (ping == pings.end()) return;
    // Removed before the values are checked, so a ping has one answer even if that answer is
    // rejected.
    pings.erase(ping);
    const double trip = receivedAt - pong.sentAt;
    // Written as a negation so that a trip that is not a number is rejected too.
    if (!(trip >= 0 && trip <= LONGEST_ROUND_TRIP) || pong.serverTime > LATEST_SERVER_TIME) return;
    // Takes the reply to have been on its way for half the trip. Sent at 100.0, received at 100.2
    // and stamped 5,000,000 ms, it gives 5000 + 0.1 - 100.2 = 4899.9, so the shared clock reads
    // 5000.1 on receipt.
    const double offset = static_cast<double>(pong.serverTime) / 1000 + trip / 2 - receivedAt;
    if (!std::isfinite(offset)) return;
    clockSamples.push_back({trip, offset});
    if (clockSamples.size() > CLOCK_SAMPLES) clockSamples.pop_front();
    // The half-trip guess can be wrong by at most half the trip, so the shortest is the most
    // exact: of trips of 0.08, 0.03 and 0.2 seconds, the second gives the offset. As old samples
    // drop out, the choice follows the drift.
    shared.clockOffset = std::ranges::min(clockSamples, {}, &ClockSample::roundTrip).offset;
    shared.clockKnown = true;
    // The first trip is taken as it is, later ones move the average by a fifth of the difference:
    // 0.1 and a new trip of 0.2 give 0.12.
    roundTrip = roundTrip ? *roundTrip + ROUND_TRIP_SMOOTHING * (trip - *roundTrip) : trip;
}

bool Client::IsOperator(std::uint32_t playerId) const {
    if (playerId == 0 || !room || !isOperator) return false;
    // The own player is not in the list, so its parameters are looked at separately.
    if (playerId == localPlayerId) return isOperator(self.Parameters);
    const auto* player = players.Find(playerId);
    return player && isOperator(player->Parameters);
}

bool Client::MaySend(const RemoteCalls::Handler& handler, std::uint32_t sender, std::uint32_t owner) const {
    // The room itself speaks for the service, which has checked what a fan asked of it.
    if (sender == 0 || IsOperator(sender)) return true;
    // On an object of player 7, a plain handler takes calls from 7 and from operators, but not
    // from 9. With the other marker, 7 is let through only if the handler was registered with
    // OwnerToo.
    const bool ownerMay = handler.marker == RpcMarker::Plain || handler.senders == RpcSenders::OwnerToo;
    return ownerMay && owner != 0 && sender == owner;
}

}  // namespace

void ZrkManager::OnDestroy() {
    // A manager that is no longer the current one can go without ending the connection.
    if (TheClient().manager.Get() == this) ZrkNetwork::DisconnectServer();
}

namespace ZrkNetwork {

void ConnectServer(Zrk::ZrkConnectionType type, const std::string& host, int port, int timeoutMilliseconds) {
    TheClient().Connect(type, host, port, timeoutMilliseconds);
}

void JoinRoom(std::uint64_t roomId, const JoinPlayerSettings& settings) {
    auto& client = TheClient();
    if (client.state != LinkState::Connected) {
        // Posted rather than raised here, so that the caller has returned before it hears of the
        // failure.
        client.Post([] { RoomCallbacks::JoinRoomFailed(RoomErrorCode::FAILURE); });
        return;
    }
    try {
        // Sent before anything is changed, so a join that cannot be encoded leaves the own player
        // and a waiting join as they were.
        client.Send(wire::Join{roomId, settings});
    } catch (const wire::WireError& error) {
        Log::Error(std::string("A join that cannot be sent: ") + error.what());
        client.Post([] { RoomCallbacks::JoinRoomFailed(RoomErrorCode::FAILURE); });
        return;
    }
    // The old id stands in until Joined brings the new one.
    client.self = {.Id = client.localPlayerId, .Parameters = settings.m_parameters};
    client.playersBeforeJoin.Clear();
    // From here on Joined and JoinRefused are accepted. No answer can be missed before this, as
    // messages are handled on this thread in a later frame.
    client.joinDeadline = Clock::RealTime() + JOIN_TIMEOUT_SECONDS;
}

void DisconnectServer() { TheClient().Disconnect(); }

}  // namespace ZrkNetwork

namespace ZrkNetworkCore {

void CreateZrkManager(bool isDontDestroy) {
    auto& client = TheClient();
    // A second call does nothing while a manager exists, not even make it persistent.
    if (client.manager) return;
    auto& object = SceneObject::Create("ZrkManager");
    client.manager = object.AddComponent<ZrkManager>();
    if (isDontDestroy) object.MakePersistent();
}

bool HasManager() { return static_cast<bool>(TheClient().manager); }
bool IsConnected() { return TheClient().state == LinkState::Connected; }
// The pointer holds until the room is left or replaced; null outside a room.
const ZrkRoom* Room() { return TheClient().room ? &*TheClient().room : nullptr; }
std::uint32_t LocalPlayerId() { return TheClient().localPlayerId; }
// Without this client's own player. The reference is to the live list, so a loop that may let
// players come or go needs a copy.
const std::vector<ZrkNetworkPlayer>& Players() { return TheClient().players.Ordered(); }

const ZrkNetworkPlayer* FindPlayer(std::uint32_t id) {
    auto& client = TheClient();
    if (client.room && id == client.localPlayerId) return &client.self;
    return client.players.Find(id);
}

void SetOperatorTest(std::function<bool(const RoomParameters&)> isOperator) {
    TheClient().isOperator = std::move(isOperator);
}

bool IsOperator(std::uint32_t playerId) { return TheClient().IsOperator(playerId); }

void SetAudienceTemplates(std::vector<std::string> modelPaths) {
    // Replaces the whole set. While it is empty, objects owned by players who are not operators
    // are refused.
    TheClient().audienceTemplates = {modelPaths.begin(), modelPaths.end()};
}

void SetPlayerParameters(const RoomParameters& changes) {
    auto& client = TheClient();
    if (!client.room) return;
    // Sent first: changes that cannot be sent are not kept either.
    client.Send(wire::SetPlayerParameters{changes});
    const auto keys = Merge(client.self.Parameters, changes);
    // The callback reads the own player when it runs, so it also sees values set after this call;
    // the keys are those of this change.
    client.Post([keys] { RoomCallbacks::PlayerParameterChanged(TheClient().self, keys); });
}

void SetObjectPool(IZrkObjectPool* pool) { TheClient().pool = pool; }
IZrkObjectPool* ObjectPool() { return TheClient().pool; }

// Passes over identities that are being destroyed, so a successor with the same id is found at
// once.
ZrkIdentity* FindIdentity(std::uint32_t id) {
    const auto& identities = TheClient().identities;
    const auto found = identities.find(id);
    if (found == identities.end()) return nullptr;
    for (const auto& identity : found->second)
        if (auto* live = identity.Get(); live && !live->IsBeingDestroyed()) return live;
    return nullptr;
}

std::optional<double> RoundTripMilliseconds() {
    const auto& trip = TheClient().roundTrip;
    // The average is kept in seconds: 0.045 gives 45.
    return trip ? std::optional(*trip * 1000) : std::nullopt;
}

}  // namespace ZrkNetworkCore

namespace RoomClient {

bool InRoom() { return TheShared().inRoom; }

std::optional<double> ClockOffset() {
    auto& shared = TheShared();
    if (!shared.clockKnown) return std::nullopt;
    return shared.clockOffset.load();
}

bool SendInRoom(const wire::Message& message) {
    // Spares threads outside a room the lock. The link is tested again under it, as the connection
    // may close in between.
    if (!InRoom()) return false;
    auto& shared = TheShared();
    const std::scoped_lock lock(shared.linkMutex);
    if (!shared.link) return false;
    shared.link->Send(message);
    return true;
}

void AddBehaviour(ZrkBehaviour& behaviour) { TheClient().behaviours.emplace_back(behaviour); }

void RemoveBehaviour(ZrkBehaviour& behaviour) {
    std::erase_if(TheClient().behaviours, [&](const Ref<ZrkBehaviour>& b) { return !b || b.Get() == &behaviour; });
}

// Returned by value, so that callbacks may add or remove behaviours while a caller goes through
// the list.
std::vector<Ref<ZrkBehaviour>> Behaviours() { return TheClient().behaviours; }

void AddIdentity(ZrkIdentity& identity) {
    // An id of 0 means that none is given yet, so such an identity cannot be addressed.
    if (identity.CustomId() == 0) return;
    auto& list = TheClient().identities[identity.CustomId()];
    std::erase_if(list, [](const Ref<ZrkIdentity>& i) { return !i; });
    // Adding the same identity twice leaves one entry.
    if (std::ranges::find(list, Ref<ZrkIdentity>(identity)) == list.end()) list.emplace_back(identity);
}

void RemoveIdentity(ZrkIdentity& identity) {
    auto& identities = TheClient().identities;
    // Looked up under the present id, so an identity must be removed before its id changes.
    const auto found = identities.find(identity.CustomId());
    if (found == identities.end()) return;
    std::erase_if(found->second, [&](const Ref<ZrkIdentity>& i) { return !i || i.Get() == &identity; });
    if (found->second.empty()) identities.erase(found);
}

}  // namespace RoomClient

// Checks the message, makes the object from the pool or a template, records it and then tells its
// behaviours. A refused message is logged and skipped, but one that breaks a limit ends the
// connection.
void RoomObjects::Make(const wire::Instantiate& message) {
    auto& client = TheClient();
    // An id whose object has since been destroyed may be made again.
    if (const auto known = client.objects.find(message.objectId); known != client.objects.end() && known->second.root) {
        Log::Warning("The room made object " + std::to_string(message.objectId) + " twice");
        return;
    }
    // The path comes from the network, and must not lead out of the templates.
    if (!IsSafeRelativePath(message.modelPath)) {
        Log::Warning("The room asked for an object from a path outside the templates");
        return;
    }
    // An object that a fan owns runs the calls that the fan sends, so it may only be one that a fan may have.
    if (message.owner != 0 && !client.IsOperator(message.owner) &&
        (message.type != InstantiateType::Resources || !client.audienceTemplates.contains(message.modelPath))) {
        Log::Warning("The room made object " + std::to_string(message.objectId) + " of player " +
                     std::to_string(message.owner) + " from \"" + message.modelPath +
                     "\", which an audience's object may not be; it is refused");
        return;
    }
    if (client.objects.size() >= MAX_OBJECTS) return client.Overrun("more objects than a room holds");
    // Owner 0 is counted like any other, so it too may have at most 512.
    if (client.objectsOf[message.owner] >= MAX_OBJECTS_OF_AN_OWNER)
        return client.Overrun("more objects of player " + std::to_string(message.owner) + " than one may own");
    SceneObject* root = nullptr;
    Guarded("Room object \"" + message.modelPath + "\"", [&] {
        if (client.pool) {
            // With a pool set, the built-in templates are not tried, even if it gives nothing.
            root = client.pool->Instantiate(message.type, message.modelPath, message.position, message.rotation);
        } else if (const auto original = AssetStore::BuiltIn().Load<Template>(message.modelPath)) {
            root = &original->Instantiate();
            root->transform.SetPosition(message.position);
            root->transform.SetRotation(message.rotation);
        }
    });
    if (!root) {
        Log::Warning("No template for the room object \"" + message.modelPath + "\"");
        return;
    }
    auto& identity = root->GetOrAddComponent<ZrkIdentity>();
    // Filled in before OnInstantiate runs below, so that the behaviours can read the owner and the
    // data there.
    identity.owner = message.owner;
    identity.instantiationData = message.data;
    identity.SetCustomId(message.objectId);
    // Recorded before the callbacks, so that one that leaves the room has this object removed with
    // the others.
    client.objects[message.objectId] = {root, message.owner};
    ++client.objectsOf[message.owner];
    for (auto* behaviour : root->GetComponentsInChildren<ZrkBehaviour>(Inactive::Include)) {
        const Ref<ZrkBehaviour> live(behaviour);
        if (live) RoomCallbacks::Instantiate(*behaviour);
    }
}

void RoomObjects::Remove(std::uint32_t objectId) {
    auto& client = TheClient();
    const auto found = client.objects.find(objectId);
    if (found == client.objects.end()) return;
    // A copy, as the entry is erased on the next line. The object leaves the books before it is
    // destroyed, so code that its destruction runs no longer finds it there.
    const auto [object, owner] = found->second;
    client.objects.erase(found);
    if (const auto count = client.objectsOf.find(owner); count != client.objectsOf.end() && --count->second == 0)
        client.objectsOf.erase(count);
    client.routes.erase(objectId);
    // An object that the scene destroyed by itself needs only the bookkeeping above.
    if (!object || object->IsBeingDestroyed()) return;
    Guarded("Room object", [&] {
        if (client.pool) {
            client.pool->Destroy(*object);
        } else {
            object->Destroy();
        }
    });
}

void RoomObjects::RemoveAll() {
    while (!TheClient().objects.empty()) Remove(TheClient().objects.begin()->first);
}

namespace {

/// The components of the object and of its children, but not those of a room object below it, which has its own.
void CollectReachable(SceneObject& object, const ZrkIdentity& identity, std::vector<Ref<Component>>& found) {
    const auto* own = object.GetComponent<ZrkIdentity>();
    // Stops at an object with an identity of its own, which leaves out its children as well.
    if (own && own != &identity) return;
    for (const auto& component : object.Components()) found.emplace_back(component.get());
    for (int i = 0; i < object.ChildCount(); ++i) CollectReachable(object.Child(i), identity, found);
}

/// The handlers on the identity's object, in the order of their registration and then of the components. They are
/// found again only when anything in the scenes has changed since, and without allocating once the lists have grown.
const std::vector<Route>& RoutesOf(ZrkIdentity& identity) {
    auto& client = TheClient();
    const auto handlers = RemoteCalls::All();
    auto& entry = client.routes[identity.CustomId()];
    // The identity is compared too, as another object may have taken over the id since.
    if (entry.identity.Get() == &identity && entry.revision == SceneObject::Revision() &&
        entry.handlers == handlers.size())
        return entry.routes;
    entry.identity = identity;
    entry.revision = SceneObject::Revision();
    entry.handlers = handlers.size();
    entry.routes.clear();
    auto& components = client.routeComponents;
    components.clear();
    CollectReachable(identity.Component::Owner(), identity, components);
    // Types must match exactly: a handler registered for a base class is not found on a derived
    // component.
    for (std::size_t handler = 0; handler < handlers.size(); ++handler)
        for (const auto& component : components)
            if (auto* live = component.Get(); live && typeid(*live) == handlers[handler].component)
                entry.routes.push_back({component, handler});
    return entry.routes;
}

// Must hold before a handler is invoked, since the invoker reads the arguments by position and
// type without checking them.
bool Matches(const RemoteCalls::Handler& handler, const wire::Call& call) {
    if (handler.name != call.method || handler.marker != call.marker) return false;
    if (handler.parameters.size() != call.arguments.size()) return false;
    for (std::size_t i = 0; i < call.arguments.size(); ++i) {
        const auto wanted = handler.parameters[i];
        // Null as the wanted kind stands for a parameter that takes any value.
        if (wanted != RoomValue::Kind::Null && wanted != call.arguments[i].GetKind()) return false;
    }
    return true;
}

}  // namespace

// Calls the matching handlers that the sender may use, one after another. As a handler can destroy
// components or the whole object, both are checked again on the way.
void RoomObjects::Dispatch(const wire::Call& call) {
    auto& client = TheClient();
    const Ref<ZrkIdentity> identity = ZrkNetworkCore::FindIdentity(call.objectId);
    if (!identity) return;
    // Copied, as a handler may leave the room, which forgets the routes; the copy keeps its room between calls.
    auto& routes = client.dispatching;
    routes = RoutesOf(*identity);
    for (const auto& [component, index] : routes) {
        const auto& handler = RemoteCalls::All()[index];
        auto* live = component.Get();
        if (!live || !Matches(handler, call)) continue;
        if (!client.MaySend(handler, call.sender, identity->Owner())) {
            // The insertion succeeds once per sender until the room is left, which keeps a flood
            // of refused calls out of the log.
            if (client.refusedSenders.insert(call.sender).second)
                Log::Warning("Player " + std::to_string(call.sender) + " may not call " + call.method + " on object " +
                             std::to_string(call.objectId) + "; such calls of it are dropped");
            continue;
        }
        auto& target = *identity;
        // The handler can read the call's time and sender on the identity; afterwards both go back
        // to what they were.
        const auto previous = std::pair(target.receiveTime, target.receiveSender);
        target.receiveTime = call.time;
        target.receiveSender = call.sender;
        Reach::Note(Reach::Kind::RemoteCall,
                    Reach::RemoteCallKey(handler.component.name(), handler.name, static_cast<int>(handler.marker)));
        try {
            handler.invoke(*live, call.arguments);
        } catch (...) {
            Log::Error("Remote call " + call.method + ": " + ErrorText(std::current_exception()));
        }
        // The handler may have destroyed the identity, and target would then refer to nothing.
        if (!identity) return;
        std::tie(target.receiveTime, target.receiveSender) = previous;
    }
}

namespace RoomLinks {

void SetMaker(RoomLinkMaker maker) {
    auto& shared = TheShared();
    const std::scoped_lock lock(shared.linkMutex);
    // Takes effect at the next Connect; a link already open is kept.
    shared.maker = std::move(maker);
}

}  // namespace RoomLinks

namespace SoundRoute {

void Send(wire::Sound sound) {
    Guarded("Sound", [&] { RoomClient::SendInRoom(sound); });
}

void SetReceiver(Receiver receiver) {
    auto& shared = TheShared();
    const std::scoped_lock lock(shared.receiverMutex);
    // Waits for a receiver that is just running, as that holds the same lock.
    shared.receiver = std::move(receiver);
}

double SharedClockNow() {
    const auto offset = RoomClient::ClockOffset();
    return offset ? Clock::RealTime() + *offset : 0;
}

}  // namespace SoundRoute
}  // namespace selvik
