#include "platform/room/internal/room_client.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>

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
    static void Instantiate(ZrkBehaviour& behaviour) {
        Guarded("OnInstantiate", [&] { behaviour.OnInstantiate(); });
    }

private:
    template <class Callback>
    static void Raise(const Callback& callback) {
        // A callback may make or destroy behaviours; those made during it wait for the next.
        for (const auto& behaviour : RoomClient::Behaviours()) {
            auto* live = behaviour.Get();
            if (live && live->IsActiveAndEnabled() && !live->IsBeingDestroyed())
                Guarded("Room callback", [&] { callback(*live); });
        }
    }
};

namespace {

constexpr double JOIN_TIMEOUT_SECONDS = 10;
/// Quick pings until the clock is well known, then slow ones that follow its drift.
constexpr double FIRST_PING_INTERVAL = 0.25;
constexpr double PING_INTERVAL = 2;
constexpr std::size_t FIRST_PINGS = 4;
/// The replies among which the one with the shortest round trip gives the offset.
constexpr std::size_t CLOCK_SAMPLES = 8;
constexpr double ROUND_TRIP_SMOOTHING = 0.2;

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

struct ClockSample {
    double roundTrip;
    double offset;
};

/// Shared with the connection's thread and with the voice's.
struct Shared {
    std::mutex linkMutex;
    std::unique_ptr<RoomLink> link;
    RoomLinkMaker maker;

    std::mutex inboxMutex;
    std::vector<Arrival> inbox;

    std::mutex receiverMutex;
    SoundRoute::Receiver receiver;

    std::atomic<bool> inRoom = false;
    std::atomic<bool> clockKnown = false;
    std::atomic<double> clockOffset = 0;
};

enum class Stage { Closed, Opening, Connected };

/// Main thread only.
struct Client {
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
    void Post(std::function<void()> work) { local.push_back({generation, std::move(work)}); }

    Shared& shared = Immortal<Shared>();
    CompositeDisposable hooks;

    Stage stage = Stage::Closed;
    std::uint64_t generation = 0;
    double connectDeadline = 0;
    std::optional<double> joinDeadline;
    std::vector<ZrkNetworkPlayer> playersBeforeJoin;
    /// What this client itself started and reports on a later frame.
    std::deque<std::pair<std::uint64_t, std::function<void()>>> local;

    std::optional<ZrkRoom> room;
    std::uint32_t localPlayerId = 0;
    ZrkNetworkPlayer self;
    std::vector<ZrkNetworkPlayer> players;
    IZrkObjectPool* pool = nullptr;
    Ref<ZrkManager> manager;
    std::map<std::uint32_t, Ref<SceneObject>> objects;

    std::vector<Ref<ZrkBehaviour>> behaviours;
    std::map<std::uint32_t, std::vector<Ref<ZrkIdentity>>> identities;

    double nextPing = 0;
    std::deque<ClockSample> clockSamples;
    std::optional<double> roundTrip;

    std::map<std::int32_t, SyncActions::Command> commands;
    std::uint64_t commandSerial = 0;
};

Client& TheClient() { return Immortal<Client>(); }
Shared& TheShared() { return Immortal<Shared>(); }

RoomLink::Events EventsFor(std::uint64_t generation) {
    const auto push = [generation](std::variant<LinkOpened, wire::Message, LinkClosed> event) {
        auto& shared = TheShared();
        const std::scoped_lock lock(shared.inboxMutex);
        shared.inbox.push_back({generation, Clock::RealTime(), std::move(event)});
    };
    return {
        .opened = [push] { push(LinkOpened{}); },
        .received =
            [push](wire::Message message) {
                // Sound goes to the voice objects at once, past the frame loop.
                if (const auto* sound = std::get_if<wire::Sound>(&message)) {
                    auto& shared = TheShared();
                    const std::scoped_lock lock(shared.receiverMutex);
                    if (shared.receiver) Guarded("Sound receiver", [&] { shared.receiver(*sound); });
                    return;
                }
                push(std::move(message));
            },
        .closed = [push](ConnectErrorCode code) { push(LinkClosed{code}); },
    };
}

std::vector<std::string> Merge(RoomParameters& into, const RoomParameters& changes) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : changes) {
        into[key] = value;
        keys.push_back(key);
    }
    return keys;
}

void Client::Connect(Zrk::ZrkConnectionType type, const std::string& host, int port, int timeoutMilliseconds) {
    Disconnect();
    stage = Stage::Opening;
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

void Client::Close() {
    std::unique_ptr<RoomLink> link;
    {
        const std::scoped_lock lock(shared.linkMutex);
        link = std::move(shared.link);
    }
    {
        const std::scoped_lock lock(shared.inboxMutex);
        shared.inbox.clear();
    }
    ++generation;
    local.clear();
    stage = Stage::Closed;
    joinDeadline.reset();
    playersBeforeJoin.clear();
    clockSamples.clear();
    roundTrip.reset();
    shared.clockKnown = false;
    // Its thread is joined here, outside the lock that its reports may wait for.
    link.reset();
}

void Client::Disconnect() {
    if (stage == Stage::Closed) return;
    const bool wasConnected = stage == Stage::Connected;
    Close();
    LeaveRoom(true);
    if (wasConnected) RoomCallbacks::DisconnectedFromServer();
}

void Client::Fail(ConnectErrorCode code) {
    Close();
    RoomCallbacks::Error(code);
    RoomCallbacks::DisconnectedFromServer();
}

void Client::Lose() {
    Close();
    LeaveRoom(true);
    RoomCallbacks::DisconnectedFromServer();
}

void Client::LeaveRoom(bool tell) {
    if (!room) return;
    shared.inRoom = false;
    room.reset();
    if (tell) RoomCallbacks::LeftRoom();
    RoomObjects::RemoveAll();
    players.clear();
    commands.clear();
}

void Client::Send(const wire::Message& message) {
    const std::scoped_lock lock(shared.linkMutex);
    if (shared.link) shared.link->Send(message);
}

void Client::OnFrame() {
    std::vector<Arrival> arrivals;
    {
        const std::scoped_lock lock(shared.inboxMutex);
        arrivals.swap(shared.inbox);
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
    if (stage == Stage::Opening && now >= connectDeadline) Fail(ConnectErrorCode::Timeout);
    if (joinDeadline && now >= *joinDeadline) {
        joinDeadline.reset();
        playersBeforeJoin.clear();
        RoomCallbacks::JoinRoomFailed(RoomErrorCode::FAILURE);
    }
    if (stage == Stage::Connected && now >= nextPing) {
        nextPing = now + (clockSamples.size() < FIRST_PINGS ? FIRST_PING_INTERVAL : PING_INTERVAL);
        Send(wire::ClockPing{now});
    }
    if (room && !commands.empty() && SyncTimeManager::IsSync())
        SyncActions::RunFrame(commands, SyncTimeManager::GetSyncPlayTime(false));
}

void Client::Handle(const Arrival& arrival) {
    std::visit(
        [&]<class Event>(const Event& event) {
            if constexpr (std::same_as<Event, LinkOpened>) {
                Send(wire::Hello{});
            } else if constexpr (std::same_as<Event, LinkClosed>) {
                if (stage == Stage::Opening) {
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
        Log::Warning("The room server refused this client: " + refused->reason);
        return;
    }
    if (stage == Stage::Opening) {
        const auto* welcome = std::get_if<wire::Welcome>(&message);
        if (!welcome || welcome->version != wire::PROTOCOL_VERSION) {
            Log::Error("The room server speaks another protocol");
            Fail(ConnectErrorCode::ProtocolError);
            return;
        }
        stage = Stage::Connected;
        nextPing = 0;
        RoomCallbacks::ConnectServer();
        return;
    }
    std::visit(
        [&]<class M>(const M& m) {
            if constexpr (std::same_as<M, wire::Joined>) {
                if (!joinDeadline) return;
                joinDeadline.reset();
                LeaveRoom(false);
                room = m.room;
                localPlayerId = m.playerId;
                self.Id = m.playerId;
                players = std::exchange(playersBeforeJoin, {});
                shared.inRoom = true;
                // A copy, as a callback may see another leave.
                const auto present = players;
                for (const auto& player : present) RoomCallbacks::OtherJoinRoom(player);
                RoomCallbacks::JoinedRoom();
            } else if constexpr (std::same_as<M, wire::JoinRefused>) {
                if (!joinDeadline) return;
                joinDeadline.reset();
                playersBeforeJoin.clear();
                RoomCallbacks::JoinRoomFailed(m.code);
            } else if constexpr (std::same_as<M, wire::PlayerJoined>) {
                auto& list = joinDeadline ? playersBeforeJoin : players;
                if (!joinDeadline && (!room || m.player.Id == localPlayerId)) return;
                const auto known = std::ranges::find(list, m.player);
                if (known != list.end()) {
                    *known = m.player;
                    return;
                }
                list.push_back(m.player);
                if (!joinDeadline) RoomCallbacks::OtherJoinRoom(m.player);
            } else if constexpr (std::same_as<M, wire::PlayerLeft>) {
                const auto gone = std::ranges::find(players, m.playerId, &ZrkNetworkPlayer::Id);
                if (gone == players.end()) return;
                // Moved out first: the callbacks may look at the list, which no longer holds the player.
                const ZrkNetworkPlayer player = std::move(*gone);
                players.erase(gone);
                RoomCallbacks::OtherLeaveRoom(player);
            } else if constexpr (std::same_as<M, wire::PlayerParametersChanged>) {
                // This client's own changes were reported when it made them.
                const auto player = std::ranges::find(players, m.playerId, &ZrkNetworkPlayer::Id);
                if (!room || player == players.end()) return;
                const auto keys = Merge(player->Parameters, m.changes);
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
                const double trip = receivedAt - m.sentAt;
                if (trip < 0) return;
                const double offset = static_cast<double>(m.serverTime) / 1000 + trip / 2 - receivedAt;
                clockSamples.push_back({trip, offset});
                if (clockSamples.size() > CLOCK_SAMPLES) clockSamples.pop_front();
                shared.clockOffset = std::ranges::min(clockSamples, {}, &ClockSample::roundTrip).offset;
                shared.clockKnown = true;
                roundTrip = roundTrip ? *roundTrip + ROUND_TRIP_SMOOTHING * (trip - *roundTrip) : trip;
            } else if constexpr (std::same_as<M, wire::ActionCommand>) {
                if (room) commands[m.kind] = {m, ++commandSerial};
            } else if constexpr (std::same_as<M, wire::ActionStop>) {
                if (!room) return;
                commands.erase(m.kind);
                SyncActions::Stop(m.kind);
            }
            // What only a client sends is of no use coming back.
        },
        message);
}

}  // namespace

void ZrkManager::OnDestroy() {
    if (TheClient().manager.Get() == this) ZrkNetwork::DisconnectServer();
}

namespace ZrkNetwork {

void ConnectServer(Zrk::ZrkConnectionType type, const std::string& host, int port, int timeoutMilliseconds) {
    TheClient().Connect(type, host, port, timeoutMilliseconds);
}

void JoinRoom(std::uint64_t roomId, const JoinPlayerSettings& settings) {
    auto& client = TheClient();
    if (client.stage != Stage::Connected) {
        client.Post([] { RoomCallbacks::JoinRoomFailed(RoomErrorCode::FAILURE); });
        return;
    }
    try {
        client.Send(wire::Join{roomId, settings});
    } catch (const wire::WireError& error) {
        Log::Error(std::string("A join that cannot be sent: ") + error.what());
        client.Post([] { RoomCallbacks::JoinRoomFailed(RoomErrorCode::FAILURE); });
        return;
    }
    client.self = {.Id = client.localPlayerId, .Parameters = settings.m_parameters};
    client.playersBeforeJoin.clear();
    client.joinDeadline = Clock::RealTime() + JOIN_TIMEOUT_SECONDS;
}

void DisconnectServer() { TheClient().Disconnect(); }

}  // namespace ZrkNetwork

namespace ZrkNetworkCore {

void CreateZrkManager(bool isDontDestroy) {
    auto& client = TheClient();
    if (client.manager) return;
    auto& object = SceneObject::Create("ZrkManager");
    client.manager = object.AddComponent<ZrkManager>();
    if (isDontDestroy) object.MakePersistent();
}

bool HasManager() { return static_cast<bool>(TheClient().manager); }
bool IsConnected() { return TheClient().stage == Stage::Connected; }
const ZrkRoom* Room() { return TheClient().room ? &*TheClient().room : nullptr; }
std::uint32_t LocalPlayerId() { return TheClient().localPlayerId; }
const std::vector<ZrkNetworkPlayer>& Players() { return TheClient().players; }

const ZrkNetworkPlayer* FindPlayer(std::uint32_t id) {
    auto& client = TheClient();
    if (client.room && id == client.localPlayerId) return &client.self;
    const auto found = std::ranges::find(client.players, id, &ZrkNetworkPlayer::Id);
    return found == client.players.end() ? nullptr : &*found;
}

void SetPlayerParameters(const RoomParameters& changes) {
    auto& client = TheClient();
    if (!client.room) return;
    // Sent first: changes that cannot be sent are not kept either.
    client.Send(wire::SetPlayerParameters{changes});
    const auto keys = Merge(client.self.Parameters, changes);
    client.Post([keys] { RoomCallbacks::PlayerParameterChanged(TheClient().self, keys); });
}

void SetObjectPool(IZrkObjectPool* pool) { TheClient().pool = pool; }
IZrkObjectPool* ObjectPool() { return TheClient().pool; }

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

std::vector<Ref<ZrkBehaviour>> Behaviours() { return TheClient().behaviours; }

void AddIdentity(ZrkIdentity& identity) {
    if (identity.CustomId() == 0) return;
    auto& list = TheClient().identities[identity.CustomId()];
    std::erase_if(list, [](const Ref<ZrkIdentity>& i) { return !i; });
    if (std::ranges::find(list, Ref<ZrkIdentity>(identity)) == list.end()) list.emplace_back(identity);
}

void RemoveIdentity(ZrkIdentity& identity) {
    auto& identities = TheClient().identities;
    const auto found = identities.find(identity.CustomId());
    if (found == identities.end()) return;
    std::erase_if(found->second, [&](const Ref<ZrkIdentity>& i) { return !i || i.Get() == &identity; });
    if (found->second.empty()) identities.erase(found);
}

}  // namespace RoomClient

void RoomObjects::Make(const wire::Instantiate& message) {
    auto& client = TheClient();
    if (const auto known = client.objects.find(message.objectId); known != client.objects.end() && known->second) {
        Log::Warning("The room made object " + std::to_string(message.objectId) + " twice");
        return;
    }
    // The path comes from the network, and must not lead out of the templates.
    if (!IsSafeRelativePath(message.modelPath)) {
        Log::Warning("The room asked for an object from a path outside the templates");
        return;
    }
    SceneObject* root = nullptr;
    Guarded("Room object \"" + message.modelPath + "\"", [&] {
        if (client.pool) {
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
    identity.owner = message.owner;
    identity.instantiationData = message.data;
    identity.SetCustomId(message.objectId);
    client.objects[message.objectId] = root;
    for (auto* behaviour : root->GetComponentsInChildren<ZrkBehaviour>(Inactive::Include)) {
        const Ref<ZrkBehaviour> live(behaviour);
        if (live) RoomCallbacks::Instantiate(*behaviour);
    }
}

void RoomObjects::Remove(std::uint32_t objectId) {
    auto& client = TheClient();
    const auto found = client.objects.find(objectId);
    if (found == client.objects.end()) return;
    const auto object = found->second;
    client.objects.erase(found);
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

void RoomObjects::Dispatch(const wire::Call& call) {
    const Ref<ZrkIdentity> identity = ZrkNetworkCore::FindIdentity(call.objectId);
    if (!identity) return;
    // The components of the object and of its children, but not those of a room object below it, which has its own.
    std::vector<Ref<Component>> components;
    identity->Component::Owner().Walk(Inactive::Include, [&](SceneObject& object) {
        if (object.GetComponentInParent<ZrkIdentity>() != identity.Get()) return;
        for (const auto& component : object.Components()) components.emplace_back(component.get());
    });
    const auto matches = [&](const RemoteCalls::Handler& handler) {
        if (handler.name != call.method || handler.marker != call.marker) return false;
        if (handler.parameters.size() != call.arguments.size()) return false;
        for (std::size_t i = 0; i < call.arguments.size(); ++i) {
            const auto wanted = handler.parameters[i];
            if (wanted != RoomValue::Kind::Null && wanted != call.arguments[i].GetKind()) return false;
        }
        return true;
    };
    for (const auto& handler : RemoteCalls::All()) {
        if (!matches(handler)) continue;
        for (const auto& component : components) {
            auto* live = component.Get();
            if (!live || typeid(*live) != handler.component) continue;
            auto& target = *identity;
            const auto previous = std::pair(target.receiveTime, target.receiveSender);
            target.receiveTime = call.time;
            target.receiveSender = call.sender;
            Reach::Note(Reach::Kind::RemoteCall,
                        Reach::RemoteCallKey(handler.component.name(), handler.name, static_cast<int>(handler.marker)));
            Guarded("Remote call " + call.method, [&] { handler.invoke(*live, call.arguments); });
            if (identity) std::tie(target.receiveTime, target.receiveSender) = previous;
        }
    }
}

namespace RoomLinks {

void SetMaker(RoomLinkMaker maker) {
    auto& shared = TheShared();
    const std::scoped_lock lock(shared.linkMutex);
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
    shared.receiver = std::move(receiver);
}

double SharedClockNow() {
    const auto offset = RoomClient::ClockOffset();
    return offset ? Clock::RealTime() + *offset : 0;
}

}  // namespace SoundRoute
}  // namespace selvik
