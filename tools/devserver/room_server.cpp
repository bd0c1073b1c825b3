#include "devserver/room_server.h"

#include <chrono>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <enet/enet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <spdlog/spdlog.h>
#include <sys/socket.h>
#include <unistd.h>

#include "devserver/events.h"
#include "devserver/fans.h"
#include "devserver/greeting_host.h"
#include "devserver/sample.h"
#include "devserver/service.h"
#include "devserver/show_host.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "realtime/protocol/network_constants.h"

namespace selvik::devserver {
namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

constexpr int CHECK_ROOM = 1;
// The ids below it are left to the host, the operator and the performers.
constexpr std::uint32_t FIRST_PLAYER_ID = 100;
/// The role indices of the two audience roles.
constexpr std::int32_t AUDIENCE_ROLES[] = {0, 8};
/// Of the roles that receive the fans' voices: the greeting avatar and the greeting monitor.
constexpr std::int32_t VOICE_RECEIVING_ROLES[] = {9, 10};
constexpr const char* ROLE_KEY = "rl";
constexpr std::size_t MAX_PEERS = 256;
constexpr std::size_t CHANNELS = 2;
constexpr std::uint8_t RELIABLE_CHANNEL = 0, UNRELIABLE_CHANNEL = 1;
/// A TCP client that lets this much pile up loses what may be lost, and at the most, its connection.
constexpr std::size_t SLOW_CLIENT_BYTES = 1 << 20, STUCK_CLIENT_BYTES = 16 << 20;
constexpr std::size_t KEPT_DROPS = 200;
/// Of a fan, who needs one voice at a time and a new one after reconnecting.
constexpr std::ptrdiff_t MAX_OBJECTS_PER_PLAYER = 8;
/// Of a room, and of the rooms together, so that no client can make the server hold without end.
constexpr std::size_t MAX_ROOM_MEMBERS = 1024, MAX_ROOM_OBJECTS = 1024, MAX_CONNECTIONS = 2048;
/// How long a fan's request for an object waits on the rooms' thread.
constexpr auto ORDER_PATIENCE = std::chrono::seconds(5);
constexpr int PORT_ATTEMPTS = 50;
constexpr int LONGEST_WAIT_MS = 20;
/// How long a refused client has to take the reason.
constexpr auto LINGER = std::chrono::seconds(2);

void CloseSocket(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

/// A TCP socket on a free loopback port.
int ListenTcp(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("no socket for the rooms");
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 64) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("the rooms cannot listen on loopback");
    }
    port = ntohs(address.sin_port);
    return fd;
}

bool HasRole(const RoomParameters& parameters, std::span<const std::int32_t> roles) {
    const auto found = parameters.find(ROLE_KEY);
    if (found == parameters.end()) return false;
    const auto* role = found->second.Get<std::int32_t>();
    return role && std::ranges::count(roles, *role) > 0;
}

bool HasAudienceRole(const RoomParameters& parameters) { return HasRole(parameters, AUDIENCE_ROLES); }

/// The room event codes of a greeting.
constexpr std::uint8_t KICK_EVENT = 32, GREETING_MESSAGE_EVENT = 33;

std::string KindOf(const wire::Message& message) {
    constexpr const char* NAMES[] = {"Hello",
                                     "Join",
                                     "SetPlayerParameters",
                                     "Call",
                                     "ClockPing",
                                     "Sound",
                                     "Welcome",
                                     "Joined",
                                     "JoinRefused",
                                     "PlayerJoined",
                                     "PlayerLeft",
                                     "PlayerParametersChanged",
                                     "RoomParametersChanged",
                                     "Instantiate",
                                     "Destroy",
                                     "ClockPong",
                                     "ActionCommand",
                                     "ActionStop",
                                     "Refused"};
    static_assert(std::size(NAMES) == std::variant_size_v<wire::Message>);
    return NAMES[message.index()];
}

}  // namespace

class RoomServer::Rooms : Stage {
public:
    Rooms() {
        static const bool initialised = enet_initialize() == 0;
        if (!initialised) throw std::runtime_error("ENet cannot start");
        // UDP takes the port number that TCP found free, which another program may hold already.
        for (int attempt = 0; attempt < PORT_ATTEMPTS && !enet; ++attempt) {
            CloseSocket(listener);
            listener = ListenTcp(port);
            ENetAddress address{.host = htonl(INADDR_LOOPBACK), .port = static_cast<enet_uint16>(port)};
            enet = enet_host_create(&address, MAX_PEERS, CHANNELS, 0, 0);
        }
        if (!enet) {
            CloseSocket(listener);
            throw std::runtime_error("no port number is free for both TCP and UDP");
        }
    }

    ~Rooms() override {
        stopping = true;
        if (thread.joinable()) thread.join();
        for (auto& [id, connection] : connections) {
            CloseSocket(connection.fd);
            if (connection.peer) enet_peer_disconnect_now(connection.peer, 0);
        }
        enet_host_flush(enet);
        enet_host_destroy(enet);
        CloseSocket(listener);
    }

    void Start(Service& service) {
        this->service = &service;
        service.knobs["room_port"] = port;
        // Player ids that may join any room as audience, beside those that the service issued.
        service.knobs["room_guests"] = Json::array();
        service.AddControl("room_cut", [this](Call& call) {
            const std::lock_guard lock(mutex);
            cuts.push_back(call.Has("player_id") ? call.Integer("player_id") : -1);
            return Json{};
        });
        // What the service hands out with a room, for a test's own client.
        service.AddControl("room_ticket", [this](Call& call) {
            const auto room = call.Integer("room_id"), player = call.Integer("player_id");
            if (room < 0 || player < 0 || player > std::numeric_limits<std::uint32_t>::max())
                throw Refusal::BadField("player_id", "プレイヤーIDが正しくありません。");
            return Json{{"room_ticket", RoomTicket(this->service->roomTicketKey, static_cast<std::uint64_t>(room),
                                                   static_cast<std::uint32_t>(player))}};
        });
        service.AddControl("room_refuse", [this](Call& call) {
            refusing = call.Flag("refuse");
            return Json{{"refuse", refusing.load()}};
        });
        service.AddControl("room_show", [this](Call& call) {
            ShowChange change;
            if (call.Has("at_ms")) change.atMs = call.Integer("at_ms");
            if (call.Has("gap_ms")) change.gapMs = call.Integer("gap_ms");
            if (change.atMs.value_or(0) < 0 || change.gapMs.value_or(0) < 0)
                throw Refusal::BadField("at_ms", "0 以上のミリ秒で指定してください。");
            const std::lock_guard lock(mutex);
            showChanges.push_back(change);
            return Json{};
        });
        service.AddControl("room_heartbeats", [this](Call& call) {
            heartbeatsPaused = call.Flag("paused");
            return Json{{"paused", heartbeatsPaused.load()}};
        });
        service.makeRoomObject = [this](std::uint64_t roomId, wire::Instantiate object) {
            std::future<std::uint32_t> made;
            {
                const std::lock_guard lock(mutex);
                made = orders.emplace_back(Order{roomId, std::move(object), {}}).made.get_future();
            }
            if (made.wait_for(ORDER_PATIENCE) != std::future_status::ready)
                throw Refusal(503, "the rooms did not answer", "しばらくしてからもう一度お試しください。");
            return made.get();
        };
        service.tellRoom = [this](std::uint64_t roomId, wire::Message message) {
            const std::lock_guard lock(mutex);
            told.emplace_back(roomId, std::move(message));
        };
        // The operators' levers: any of the room's parameters, in one room or in every open one.
        service.AddControl("room_params", [this](Call& call) {
            const std::uint64_t roomId = call.Has("room_id") ? static_cast<std::uint64_t>(call.Integer("room_id")) : 0;
            if (!call.body.contains("parameters") || !call.body["parameters"].is_object())
                throw Refusal::BadField("parameters", "パラメータを指定してください。");
            RoomParameters changes;
            for (const auto& [key, value] : call.body["parameters"].items()) {
                if (value.is_boolean())
                    changes[key] = value.get<bool>();
                else if (value.is_number_integer())
                    changes[key] = value.get<std::int32_t>();
                else if (value.is_string())
                    changes[key] = value.get<std::string>();
                else
                    throw Refusal::BadField("parameters", "真偽値、整数、文字列のいずれかで指定してください。");
            }
            const std::lock_guard lock(mutex);
            told.emplace_back(roomId, wire::RoomParametersChanged{std::move(changes)});
            return Json{};
        });
        service.AddControl("room_fans", [this](Call& call) {
            const std::lock_guard lock(mutex);
            if (call.Has("paused")) fansPaused = call.Flag("paused");
            if (call.Has("comments_per_second")) {
                const auto rate = call.Integer("comments_per_second");
                if (rate < 0 || rate > 1000) throw Refusal::BadField("comments_per_second", "0 から 1000 までです。");
                fansRate = static_cast<int>(rate);
            }
            return Json{{"paused", fansPaused}, {"comments_per_second", fansRate}};
        });
        service.AddControl("room_dropped", [this](Call&) {
            const std::lock_guard lock(mutex);
            return Json{{"dropped", Json(std::vector<Json>(dropped.begin(), dropped.end()))}};
        });
        AddGreetingControls(service);
        thread = std::thread([this] { Serve(); });
    }

private:
    /// The operator's levers of every greeting room.
    void AddGreetingControls(Service& service) {
        service.AddControl("greeting", [this](Call& call) {
            const auto seconds = [&](const char* name, std::int64_t least) {
                const auto value = call.Integer(name);
                if (value < least || value > HOUR)
                    throw Refusal::BadField(name, fmt::format("{} から {} 秒までです。", least, HOUR));
                return static_cast<std::int32_t>(value);
            };
            const std::lock_guard lock(mutex);
            GreetingSettings changed = greetingSettings;
            if (call.Has("paused")) changed.paused = call.Flag("paused");
            if (call.Has("talktime")) changed.talkSeconds = seconds("talktime", 1);
            if (call.Has("interval")) changed.intervalSeconds = seconds("interval", 0);
            greetingSettings = changed;
            greetingChanged = true;
            return Json{
                {"paused", changed.paused}, {"talktime", changed.talkSeconds}, {"interval", changed.intervalSeconds}};
        });
        service.AddControl("greeting_kick", [this](Call& call) {
            const auto player = call.Integer("player_id");
            if (player <= 0 || player > std::numeric_limits<std::uint32_t>::max())
                throw Refusal::BadField("player_id", "プレイヤーIDが正しくありません。");
            const std::lock_guard lock(mutex);
            kicks.push_back(static_cast<std::uint32_t>(player));
            return Json{};
        });
        service.AddControl("greeting_message", [this](Call& call) {
            const std::string text = call.Text("text");
            if (text.empty()) throw Refusal::BadField("text", "メッセージを入力してください。");
            const std::uint64_t roomId = call.Has("room_id") ? static_cast<std::uint64_t>(call.Integer("room_id")) : 0;
            const std::lock_guard lock(mutex);
            greetingMessages.emplace_back(roomId, text);
            return Json{};
        });
        service.AddControl("greeting_heard", [this](Call&) {
            Json list = Json::array();
            const std::lock_guard lock(mutex);
            for (const auto& [where, voice] : heard)
                list.push_back({{"room_id", where.first},
                                {"player_id", where.second},
                                {"frames", voice.frames},
                                {"last_ms", voice.lastMs}});
            return Json{{"heard", list}};
        });
        // The sample send-off opens when its live ends, which its show does at the end of the set list.
        service.AddControl("end_live", [](Call& call) {
            if (!call.Has("event_id")) call.body["event_id"] = sample::SEND_OFF_LIVE;
            const Json event = RequireEvent(call);
            if (!event["have_sendoff"].get<bool>())
                throw Refusal::BadField("event_id", "お見送り会のあるイベントではありません。");
            EndLive(call.service, event["id"].get<std::int64_t>());
            return Json{{"sendoff_start_time",
                         call.database.Number("SELECT sendoff_start_time FROM events WHERE id = ?", {event["id"]})}};
        });
    }

    /// Opens the send-off of a live that has one, once: from now on its status shows the queue. Inside a transaction.
    static void EndLive(Service& service, std::int64_t eventId) {
        service.database.Run(
            "UPDATE events SET sendoff_start_time = ? WHERE id = ? AND have_sendoff AND "
            "sendoff_start_time IS NULL",
            {service.Now(), eventId});
    }

    struct Room;

    /// A greeting room as its operator sees it.
    class Operator final : public GreetingStage {
    public:
        Operator(Rooms& rooms, Room& room)
            : rooms(rooms), room(room), slotId(static_cast<std::int64_t>(room.id / 10)) {}

        std::uint32_t Spawn(wire::Instantiate object) override {
            return rooms.Spawn(room, GreetingHost::PLAYER_ID, std::move(object));
        }
        void SetRoomParameters(RoomParameters changes) override {
            rooms.Tell(room, wire::RoomParametersChanged{std::move(changes)});
        }
        void Send(wire::Sound sound) override {
            sound.sender = GreetingHost::PLAYER_ID;
            rooms.Relay(room, std::move(sound));
        }
        bool IsPresent(std::uint32_t playerId) const override {
            const auto member = room.members.find(playerId);
            return member != room.members.end() && member->second.connection != 0;
        }
        std::vector<Turn> Queue() override {
            std::vector<Turn> queue;
            rooms.service->database.Transact([&] {
                // Those who lost the send-off's draw are not in its queue.
                for (const Json& ticket : rooms.service->database.Rows(
                         "SELECT number, user_id FROM tickets WHERE slot_id = ? AND number IS NOT NULL AND "
                         "(? = 0 OR wins_sendoff) ORDER BY number",
                         {slotId, IsSendOff()}))
                    queue.push_back({.number = ticket["number"].get<std::int32_t>(),
                                     .playerId = FIRST_PLAYER_ID + ticket["user_id"].get<std::uint32_t>()});
            });
            return queue;
        }
        bool IsOpen() override {
            if (!IsSendOff()) return true;
            std::int64_t open = 0;
            rooms.service->database.Transact([&] {
                open = rooms.service->database.Number(
                    "SELECT count(*) FROM events JOIN slots ON slots.event_id = events.id WHERE slots.id = ? AND "
                    "sendoff_start_time <= ?",
                    {slotId, rooms.service->Now()});
            });
            return open > 0;
        }
        void Publish(std::int32_t currentNumber, std::int32_t secondsAPlace) override {
            rooms.service->database.Transact([&] {
                rooms.service->database.Run("UPDATE slots SET current_number = ?, interval = ? WHERE id = ?",
                                            {currentNumber, secondsAPlace, slotId});
            });
        }
        /// The room has emptied: the queue starts again with the next fan who comes.
        void Close() {
            rooms.service->database.Transact(
                [&] { rooms.service->database.Run("UPDATE slots SET current_number = 0 WHERE id = ?", {slotId}); });
        }

    private:
        bool IsSendOff() const { return room.id % 10 == 2; }

        Rooms& rooms;
        Room& room;
        std::int64_t slotId;
    };

    /// What the operator of a greeting room has heard from one player.
    struct HeardVoice {
        std::int64_t frames = 0;
        std::uint64_t lastMs = 0;
    };

    struct Connection {
        int id = 0;
        int fd = -1;
        ENetPeer* peer = nullptr;
        std::vector<std::uint8_t> received, unsent;
        bool greeted = false, closing = false;
        /// Nothing more can be sent to it.
        bool broken = false;
        SteadyClock::time_point closingSince;
        std::uint64_t roomId = 0;
        std::uint32_t playerId = 0;
    };

    /// Where the running shows go on, and how long they rest between loops.
    struct ShowChange {
        std::optional<std::int64_t> atMs, gapMs;
    };

    /// A fan's object that the service asked for.
    struct Order {
        std::uint64_t roomId = 0;
        wire::Instantiate object;
        std::promise<std::uint32_t> made;
    };

    struct Member {
        RoomParameters parameters;
        /// 0 for the host.
        int connection = 0;
    };

    struct Room {
        std::uint64_t id = 0;
        RoomParameters parameters;
        std::map<std::uint32_t, Member> members;
        std::map<std::uint32_t, wire::Instantiate> objects;
        std::map<std::int32_t, wire::ActionCommand> actions;
        std::unique_ptr<ShowHost> host;
        std::unique_ptr<ScriptedFans> fans;
        /// Of a greeting room: its operator, which the stage outlives.
        std::unique_ptr<Operator> greetingStage;
        std::unique_ptr<GreetingHost> greeting;
        /// The fans' objects whose voice was meant for someone who does not take it, each listed once.
        std::set<std::uint32_t> strayVoices;
    };

    /// One message, encoded once for all its receivers.
    struct Outgoing {
        explicit Outgoing(const wire::Message& message)
            : bytes(wire::Encode(message)),
              unreliable(wire::IsUnreliable(message)),
              unsequenced(wire::IsUnsequenced(message)) {}
        std::vector<std::uint8_t> bytes;
        bool unreliable;
        bool unsequenced;
    };

    /// The shared play clock. It follows the app's `Clock`, like the rest of the server, so a test that steps time
    /// steps the show with it.
    std::uint64_t Now() const { return static_cast<std::uint64_t>((selvik::Clock::RealTime() - started) * 1000); }

    void Serve() {
        while (!stopping) {
            try {
                ServeOnce();
            } catch (const std::exception& error) {
                // One bad turn must not take every room down with it.
                spdlog::error("the rooms: {}", error.what());
            }
        }
    }

    void ServeOnce() {
        ApplyControls();
        std::vector<pollfd> polled{{listener, POLLIN, 0}, {static_cast<int>(enet->socket), POLLIN, 0}};
        std::vector<int> ids;
        for (const auto& [id, connection] : connections)
            if (connection.fd >= 0) {
                polled.push_back(
                    {connection.fd, static_cast<short>(POLLIN | (connection.unsent.empty() ? 0 : POLLOUT)), 0});
                ids.push_back(id);
            }
        int wait = LONGEST_WAIT_MS;
        const auto waitFor = [&](std::uint64_t due) {
            const std::uint64_t now = Now();
            wait = std::min<int>(wait, due <= now ? 0 : static_cast<int>(std::min<std::uint64_t>(due - now, wait)));
        };
        for (const auto& [id, room] : rooms) {
            if (room.host) waitFor(room.host->NextDue());
            if (room.greeting) waitFor(room.greeting->NextDue());
        }
        ::poll(polled.data(), polled.size(), wait);

        if (polled[0].revents & POLLIN) Accept();
        ServeEnet();
        for (std::size_t i = 2; i < polled.size(); ++i) {
            const auto found = connections.find(ids[i - 2]);
            if (found == connections.end()) continue;
            if (polled[i].revents & (POLLIN | POLLHUP | POLLERR)) ReadTcp(found->second);
            if (polled[i].revents & POLLOUT) Flush(found->second);
        }
        const std::uint64_t now = Now();
        for (auto& [id, room] : rooms)
            if (room.host) {
                hostRoom = &room;
                room.host->SetHeartbeatsPaused(heartbeatsPaused);
                room.host->Tick(now);
            }
        hostRoom = nullptr;
        for (auto& [id, room] : rooms)
            if (room.greeting) room.greeting->Tick(now);
        for (auto& [id, room] : rooms)
            if (room.fans) room.fans->Tick(now);
        enet_host_flush(enet);
        CloseFinished();
    }

    // Connections.

    Connection& Add() {
        Connection& connection = connections[++lastConnection];
        connection.id = lastConnection;
        return connection;
    }

    void Accept() {
        for (int accepted = 0; accepted < 64; ++accepted) {
            const int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) return;
            if (refusing || connections.size() >= MAX_CONNECTIONS) {
                ::close(fd);
                continue;
            }
            const int on = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            Add().fd = fd;
        }
    }

    void ServeEnet() {
        ENetEvent event;
        for (int served = 0; served < 4096 && enet_host_service(enet, &event, 0) > 0; ++served) {
            switch (event.type) {
                case ENET_EVENT_TYPE_CONNECT:
                    if (refusing || connections.size() >= MAX_CONNECTIONS) {
                        enet_peer_disconnect_now(event.peer, 0);
                    } else {
                        Connection& connection = Add();
                        connection.peer = event.peer;
                        event.peer->data = reinterpret_cast<void*>(static_cast<std::intptr_t>(connection.id));
                    }
                    break;
                case ENET_EVENT_TYPE_RECEIVE: {
                    const auto found =
                        connections.find(static_cast<int>(reinterpret_cast<std::intptr_t>(event.peer->data)));
                    if (found != connections.end() && !found->second.closing)
                        Receive(found->second, {event.packet->data, event.packet->dataLength});
                    enet_packet_destroy(event.packet);
                    break;
                }
                case ENET_EVENT_TYPE_DISCONNECT: {
                    const auto found =
                        connections.find(static_cast<int>(reinterpret_cast<std::intptr_t>(event.peer->data)));
                    if (found != connections.end()) {
                        found->second.peer = nullptr;
                        Drop(found->second);
                    }
                    break;
                }
                case ENET_EVENT_TYPE_NONE:
                    break;
            }
        }
    }

    void ReadTcp(Connection& connection) {
        std::uint8_t buffer[64 * 1024];
        const ssize_t count = ::recv(connection.fd, buffer, sizeof buffer, 0);
        if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR)) return Drop(connection);
        if (count < 0 || connection.closing) return;
        auto& received = connection.received;
        received.insert(received.end(), buffer, buffer + count);
        std::size_t at = 0;
        while (!connection.closing && received.size() - at >= 4) {
            const std::uint32_t length = received[at] | received[at + 1] << 8 | received[at + 2] << 16 |
                                         static_cast<std::uint32_t>(received[at + 3]) << 24;
            if (length > wire::MAX_MESSAGE_BYTES) return Refuse(connection, "a message is longer than allowed");
            if (received.size() - at - 4 < length) break;
            Receive(connection, {received.data() + at + 4, length});
            at += 4 + length;
        }
        received.erase(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(at));
    }

    void Flush(Connection& connection) {
        while (connection.fd >= 0 && !connection.unsent.empty()) {
            const ssize_t sent =
                ::send(connection.fd, connection.unsent.data(), connection.unsent.size(), MSG_NOSIGNAL);
            if (sent <= 0) {
                if (sent < 0 && (errno == EAGAIN || errno == EINTR)) return;
                connection.unsent.clear();
                return Drop(connection);
            }
            connection.unsent.erase(connection.unsent.begin(), connection.unsent.begin() + sent);
        }
    }

    void Send(Connection& connection, const Outgoing& message) {
        if (connection.peer) {
            const enet_uint32 flags = !message.unreliable   ? ENET_PACKET_FLAG_RELIABLE
                                      : message.unsequenced ? ENET_PACKET_FLAG_UNSEQUENCED
                                                            : 0;
            ENetPacket* packet = enet_packet_create(message.bytes.data(), message.bytes.size(), flags);
            if (enet_peer_send(connection.peer, message.unreliable ? UNRELIABLE_CHANNEL : RELIABLE_CHANNEL, packet) !=
                0)
                enet_packet_destroy(packet);
            // One frame of sound a datagram, as the client sends it.
            if (message.unsequenced) enet_host_flush(enet);
            return;
        }
        if (connection.fd < 0) return;
        if (message.unreliable && connection.unsent.size() > SLOW_CLIENT_BYTES) return;
        if (connection.unsent.size() > STUCK_CLIENT_BYTES) return Drop(connection);
        const auto length = static_cast<std::uint32_t>(message.bytes.size());
        for (int shift = 0; shift < 32; shift += 8)
            connection.unsent.push_back(static_cast<std::uint8_t>(length >> shift));
        connection.unsent.insert(connection.unsent.end(), message.bytes.begin(), message.bytes.end());
        Flush(connection);
    }

    void Send(Connection& connection, const wire::Message& message) { Send(connection, Outgoing(message)); }

    /// Tells the client why, and hangs up once that is sent.
    void Refuse(Connection& connection, const std::string& reason) {
        spdlog::info("room connection {} refused: {}", connection.id, reason);
        Send(connection, wire::Refused{reason});
        connection.closing = true;
        connection.closingSince = SteadyClock::now();
        if (connection.peer) enet_peer_disconnect_later(connection.peer, 0);
    }

    /// Gone at once, by the client's doing or the server's. It leaves its room once no message is being sent.
    void Drop(Connection& connection) {
        connection.closing = connection.broken = true;
        connection.unsent.clear();
        if (connection.peer) {
            enet_peer_disconnect_now(connection.peer, 0);
            connection.peer = nullptr;
        }
    }

    void CloseFinished() {
        // Leaving tells the others, which may find more connections broken.
        for (bool closed = true; closed;) {
            closed = false;
            for (auto entry = connections.begin(); entry != connections.end();) {
                Connection& connection = entry->second;
                // A TCP client gets the rest of what was sent to it first; ENet sends the rest by itself.
                if (!connection.closing || (!connection.broken && connection.fd >= 0 && !connection.unsent.empty() &&
                                            SteadyClock::now() < connection.closingSince + LINGER)) {
                    ++entry;
                    continue;
                }
                Leave(connection);
                if (connection.fd >= 0) ::shutdown(connection.fd, SHUT_RDWR);
                CloseSocket(connection.fd);
                entry = connections.erase(entry);
                closed = true;
            }
        }
    }

    void ApplyControls() {
        std::vector<std::int64_t> due;
        {
            const std::lock_guard lock(mutex);
            due.swap(cuts);
        }
        for (const auto player : due)
            for (auto& [id, connection] : connections)
                if (player < 0 || (connection.roomId != 0 && connection.playerId == player)) Drop(connection);
        std::vector<ShowChange> changes;
        {
            const std::lock_guard lock(mutex);
            changes.swap(showChanges);
        }
        for (const auto& change : changes)
            for (auto& [id, room] : rooms) {
                if (!room.host) continue;
                if (change.gapMs) room.host->SetGap(static_cast<std::uint64_t>(*change.gapMs));
                if (change.atMs) room.host->MoveTo(Now(), static_cast<std::uint64_t>(*change.atMs));
            }
        std::vector<std::pair<std::uint64_t, wire::Message>> tell;
        {
            const std::lock_guard lock(mutex);
            tell.swap(told);
            for (auto& [id, room] : rooms)
                if (room.fans) room.fans->Configure(fansPaused, fansRate);
        }
        for (auto& [roomId, message] : tell)
            for (auto& [id, room] : rooms)
                if (roomId == 0 || id == roomId) Tell(room, message);
        ApplyGreetingControls();
        std::vector<Order> ordered;
        {
            const std::lock_guard lock(mutex);
            ordered.swap(orders);
        }
        for (auto& order : ordered) try {
                order.made.set_value(Make(order));
            } catch (const Refusal&) {
                order.made.set_exception(std::current_exception());
            }
    }

    void ApplyGreetingControls() {
        std::optional<GreetingSettings> settings;
        std::vector<std::uint32_t> kicked;
        std::vector<std::pair<std::uint64_t, std::string>> messages;
        {
            const std::lock_guard lock(mutex);
            if (std::exchange(greetingChanged, false)) settings = greetingSettings;
            kicked.swap(kicks);
            messages.swap(greetingMessages);
        }
        for (auto& [id, room] : rooms) {
            if (!room.greeting) continue;
            if (settings) room.greeting->Configure(*settings, Now());
            // The room can address one player, so the kick goes to that player alone.
            for (const auto player : kicked)
                if (room.greetingStage->IsPresent(player)) {
                    Notify(room, KICK_EVENT, RoomValue(), {player});
                    room.greeting->Dismiss(player, Now());
                }
            for (const auto& [roomId, text] : messages)
                if (roomId == 0 || roomId == id) Notify(room, GREETING_MESSAGE_EVENT, RoomValue(text));
        }
    }

    /// A room event from the greeting's operator, to `players`, or to everyone.
    void Notify(Room& room, std::uint8_t code, RoomValue content, std::vector<std::uint32_t> players = {}) {
        Relay(room, wire::Call{.objectId = ShowHost::EVENT_RECEIVER,
                               .method = "NotifyEvent",
                               .marker = RpcMarker::Operatable,
                               .target = players.empty() ? RPCTarget::AllInSession : RPCTarget::Players,
                               .players = std::move(players),
                               .arguments = {RoomValue(code), std::move(content)},
                               .time = Now(),
                               .sender = GreetingHost::PLAYER_ID});
    }

    /// What the room itself says: a call to every client in it, or a change of its parameters.
    void Tell(Room& room, wire::Message message) {
        if (auto* call = std::get_if<wire::Call>(&message)) {
            call->sender = 0;
            call->time = Now();
            return Relay(room, std::move(*call));
        }
        if (auto* changed = std::get_if<wire::RoomParametersChanged>(&message)) {
            for (const auto& [key, value] : changed->changes) room.parameters[key] = value;
            return Broadcast(room, message);
        }
    }

    /// The object goes with its owner, so only a player in the room may have one.
    std::uint32_t Make(Order& order) {
        const auto found = rooms.find(order.roomId);
        const auto owner = order.object.owner;
        if (found == rooms.end() || !found->second.members.contains(owner) || owner == ShowHost::PLAYER_ID)
            throw Refusal(409, "the player is not in the room", "ルームに接続されていません。");
        Room& room = found->second;
        if (room.objects.size() >= MAX_ROOM_OBJECTS ||
            std::ranges::count(room.objects | std::views::values, owner, &wire::Instantiate::owner) >=
                MAX_OBJECTS_PER_PLAYER)
            throw Refusal(429, "too many objects", "しばらくしてからもう一度お試しください。");
        return Spawn(room, owner, std::move(order.object));
    }

    void Record(const Connection& connection, const std::string& what, std::uint32_t objectId = 0) {
        spdlog::warn("room {}: dropped {} of player {} (object {})", connection.roomId, what, connection.playerId,
                     objectId);
        const std::lock_guard lock(mutex);
        dropped.push_back({{"room_id", connection.roomId},
                           {"player_id", connection.playerId},
                           {"what", what},
                           {"object_id", objectId}});
        if (dropped.size() > KEPT_DROPS) dropped.pop_front();
    }

    // Messages.

    void Receive(Connection& connection, std::span<const std::uint8_t> bytes) {
        wire::Message message;
        try {
            message = wire::Decode(bytes);
        } catch (const wire::WireError& error) {
            return Refuse(connection, error.what());
        }
        if (!connection.greeted) {
            const auto* hello = std::get_if<wire::Hello>(&message);
            if (!hello) return Refuse(connection, "the first message must be Hello");
            if (hello->version != wire::PROTOCOL_VERSION)
                return Refuse(connection,
                              fmt::format("protocol version {} is not {}", hello->version, wire::PROTOCOL_VERSION));
            connection.greeted = true;
            return Send(connection, wire::Welcome{});
        }
        std::visit(
            [&]<class Kind>(Kind& body) {
                if constexpr (std::same_as<Kind, wire::Join>) {
                    Join(connection, body);
                } else if constexpr (std::same_as<Kind, wire::ClockPing>) {
                    Send(connection, wire::ClockPong{.sentAt = body.sentAt, .serverTime = Now()});
                } else if constexpr (std::same_as<Kind, wire::Hello>) {
                    Refuse(connection, "Hello came twice");
                } else if (!connection.roomId) {
                    Record(connection, KindOf(message) + " outside a room");
                } else if constexpr (std::same_as<Kind, wire::Call>) {
                    Relay(connection, std::move(body));
                } else if constexpr (std::same_as<Kind, wire::Sound>) {
                    Relay(connection, std::move(body));
                } else if constexpr (std::same_as<Kind, wire::SetPlayerParameters>) {
                    SetParameters(connection, std::move(body.changes));
                } else if constexpr (std::same_as<Kind, wire::Instantiate>) {
                    // A fan's objects come from the service, which checks the ticket.
                    Record(connection, "Instantiate " + body.modelPath);
                } else if constexpr (std::same_as<Kind, wire::Destroy>) {
                    Record(connection, "Destroy", body.objectId);
                } else {
                    // What only the server and the operators send.
                    Record(connection, KindOf(message));
                }
            },
            message);
    }

    /// Whether `playerId` may watch `roomId`: a fan with a ticket for its slot, or a guest of the settings.
    bool Admits(std::uint64_t roomId, std::uint32_t playerId) {
        bool admitted = false;
        service->database.Transact([&] {
            for (const auto& guest : service->knobs["room_guests"])
                if (guest.is_number_integer() && guest.get<std::int64_t>() == playerId) admitted = true;
            if (admitted || playerId <= FIRST_PLAYER_ID) return;
            const std::int64_t userId = playerId - FIRST_PLAYER_ID;
            admitted = roomId == CHECK_ROOM
                           ? service->database.Number("SELECT count(*) FROM users WHERE id = ?", {userId}) > 0
                           : service->database.Number("SELECT count(*) FROM tickets WHERE user_id = ? AND slot_id = ?",
                                                      {userId, static_cast<std::int64_t>(roomId / 10)}) > 0;
        });
        return admitted;
    }

    bool Exists(std::uint64_t roomId) {
        if (roomId == CHECK_ROOM) return true;
        if (roomId % 10 != 1 && roomId % 10 != 2) return false;
        if (roomId / 10 > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        std::int64_t count = 0;
        service->database.Transact([&] {
            count = service->database.Number("SELECT count(*) FROM slots WHERE id = ?",
                                             {static_cast<std::int64_t>(roomId / 10)});
        });
        return count > 0;
    }

    void Join(Connection& connection, const wire::Join& join) {
        const std::uint32_t player = join.settings.m_playerId;
        const auto refuse = [&](RoomErrorCode code) { Send(connection, wire::JoinRefused{code}); };
        if (connection.roomId) return refuse(RoomErrorCode::FAILURE);
        if (!Exists(join.roomId)) return refuse(RoomErrorCode::ROOM_NOT_FOUND);
        // Every client from outside is audience; only the host operates. The ticket proves who it is, so that no
        // stranger takes a fan's place.
        if (!HasAudienceRole(join.settings.m_parameters) ||
            !IsRoomTicket(join.settings.m_ticket, service->roomTicketKey, join.roomId, player) ||
            !Admits(join.roomId, player))
            return refuse(RoomErrorCode::FAILURE);
        const auto existing = rooms.find(join.roomId);
        if (existing != rooms.end() && existing->second.members.contains(player))
            return refuse(RoomErrorCode::PLAYER_ALREADY_JOINED);
        if (existing != rooms.end() && existing->second.members.size() >= MAX_ROOM_MEMBERS)
            return refuse(RoomErrorCode::FAILURE);

        Room& room = rooms[join.roomId];
        room.id = join.roomId;
        for (const auto& [id, member] : room.members)
            Send(connection, wire::PlayerJoined{{.Id = id, .Parameters = member.parameters}});
        Send(connection, wire::Joined{.room = {.Id = room.id, .Parameter = room.parameters}, .playerId = player});
        for (const auto& [id, object] : room.objects) Send(connection, object);
        for (const auto& [kind, action] : room.actions) Send(connection, action);
        Broadcast(room, wire::PlayerJoined{{.Id = player, .Parameters = join.settings.m_parameters}});
        room.members[player] = {join.settings.m_parameters, connection.id};
        connection.roomId = room.id;
        connection.playerId = player;
        // The answer goes out before the show is read, which the first time takes a while: a client gives up on a
        // join that it does not hear of in its time.
        enet_host_flush(enet);
        if (!room.host) OpenShow(room);
        if (!room.greetingStage) OpenGreeting(room);
    }

    /// A talk's live room and every send-off room have an operator who greets their queue.
    bool IsGreetingRoom(std::uint64_t roomId) {
        if (roomId == CHECK_ROOM) return false;
        if (roomId % 10 == 2) return true;
        std::string type;
        service->database.Transact([&] {
            const Json event = service->database.Row(
                "SELECT type FROM events JOIN slots ON slots.event_id = events.id WHERE slots.id = ?",
                {static_cast<std::int64_t>(roomId / 10)});
            if (event.is_object() && event["type"].is_string()) type = event["type"];
        });
        return type == "TALK";
    }

    void OpenGreeting(Room& room) {
        if (!IsGreetingRoom(room.id)) return;
        const RoomParameters parameters{{ROLE_KEY, GreetingHost::ROLE}};
        Broadcast(room, wire::PlayerJoined{{.Id = GreetingHost::PLAYER_ID, .Parameters = parameters}});
        room.members[GreetingHost::PLAYER_ID] = {parameters, 0};
        GreetingSettings settings;
        {
            const std::lock_guard lock(mutex);
            settings = greetingSettings;
        }
        room.greetingStage = std::make_unique<Operator>(*this, room);
        try {
            room.greeting = std::make_unique<GreetingHost>(*room.greetingStage, settings, Now());
        } catch (const std::exception& error) {
            spdlog::error("room {} has no greeting: {}", room.id, error.what());
        }
    }

    void OpenShow(Room& room) {
        const std::string title = TitleOf(room.id);
        // A greeting has no set list: its performers dance and sing, but no timeline starts, which would carry the
        // viewer away from the greeting's places.
        const bool greeting = IsGreetingRoom(room.id);
        try {
            auto& show = shows[greeting ? title + "#greeting" : title];
            if (!show) {
                Show read = ReadShow(service->contentFolder / "source" / title);
                if (greeting) read.setList.clear();
                show = std::make_shared<const Show>(std::move(read));
            }
            const RoomParameters parameters{{ROLE_KEY, ShowHost::ROLE}};
            Broadcast(room, wire::PlayerJoined{{.Id = ShowHost::PLAYER_ID, .Parameters = parameters}});
            room.members[ShowHost::PLAYER_ID] = {parameters, 0};
            hostRoom = &room;
            room.host = std::make_unique<ShowHost>(static_cast<Stage&>(*this), show, Now(),
                                                   service->url + "/movies/registry.mp4");
            hostRoom = nullptr;
            if (room.id == CHECK_ROOM) room.host->SendTestPackets();
            if (room.id != CHECK_ROOM && room.id % 10 == 1)
                room.fans = std::make_unique<ScriptedFans>(*service, room.id, Now());
        } catch (const std::exception& error) {
            hostRoom = nullptr;
            spdlog::error("room {} has no show: {}", room.id, error.what());
        }
    }

    /// The folder of the title of the room's event.
    std::string TitleOf(std::uint64_t roomId) {
        std::string code = "corvi";
        if (roomId != CHECK_ROOM)
            service->database.Transact([&] {
                const Json event = service->database.Row(
                    "SELECT asset_code FROM events JOIN slots ON slots.event_id = events.id WHERE slots.id = ?",
                    {static_cast<std::int64_t>(roomId / 10)});
                if (event.is_object() && event["asset_code"].is_string()) code = event["asset_code"];
            });
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(service->contentFolder / "source", error)) {
            std::string name = entry.path().filename().string(), lower = name;
            std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
            if (lower == code) return name;
        }
        return code;
    }

    void Leave(Connection& connection) {
        if (!connection.roomId) return;
        const auto found = rooms.find(connection.roomId);
        connection.roomId = 0;
        if (found == rooms.end()) return;
        Room& room = found->second;
        if (room.greeting) room.greeting->Dismiss(connection.playerId, Now());
        RemoveMember(room, connection.playerId);
        const bool audience =
            std::ranges::any_of(room.members, [](const auto& member) { return member.second.connection; });
        if (audience) return;
        room.host.reset();
        room.fans.reset();
        room.greeting.reset();
        if (room.greetingStage) room.greetingStage->Close();
        RemoveMember(room, ShowHost::PLAYER_ID);
        RemoveMember(room, GreetingHost::PLAYER_ID);
        rooms.erase(found);
    }

    /// Its objects go with it.
    void RemoveMember(Room& room, std::uint32_t player) {
        if (!room.members.erase(player)) return;
        for (auto object = room.objects.begin(); object != room.objects.end();)
            if (object->second.owner == player) {
                Broadcast(room, wire::Destroy{object->first});
                object = room.objects.erase(object);
            } else {
                ++object;
            }
        Broadcast(room, wire::PlayerLeft{player});
    }

    std::uint32_t Spawn(Room& room, std::uint32_t owner, wire::Instantiate object) {
        object.objectId = ++lastObject;
        object.owner = owner;
        room.objects[object.objectId] = object;
        Broadcast(room, object);
        return object.objectId;
    }

    // The members of `room` that `keep` takes, by their connections.
    template <class Keep>
    void Broadcast(Room& room, const wire::Message& message, Keep keep) {
        std::optional<Outgoing> encoded;
        for (const auto& [id, member] : room.members) {
            if (!member.connection || !keep(id)) continue;
            const auto connection = connections.find(member.connection);
            if (connection == connections.end() || connection->second.closing) continue;
            if (!encoded) encoded.emplace(message);
            Send(connection->second, *encoded);
        }
    }
    void Broadcast(Room& room, const wire::Message& message) {
        Broadcast(room, message, [](std::uint32_t) { return true; });
    }

    void Relay(Room& room, wire::Call call) {
        const auto sender = call.sender;
        const auto players = call.players;
        switch (call.target) {
            case RPCTarget::Others:
            case RPCTarget::OthersInSession:
                return Broadcast(room, call, [&](std::uint32_t id) { return id != sender; });
            case RPCTarget::Players:
                return Broadcast(room, call, [&](std::uint32_t id) { return std::ranges::count(players, id) > 0; });
            default:
                return Broadcast(room, call);
        }
    }

    void Relay(Connection& connection, wire::Call call) {
        Room& room = rooms.at(connection.roomId);
        const auto object = room.objects.find(call.objectId);
        // An audience client moves only its own objects.
        if (object == room.objects.end() || object->second.owner != connection.playerId)
            return Record(connection, "Call " + call.method, call.objectId);
        // The room's clock is the server's, so it stamps the call as it passes.
        call.sender = connection.playerId;
        call.time = Now();
        Relay(room, std::move(call));
    }

    void Relay(Room& room, wire::Sound sound) {
        const auto sender = sound.sender;
        const auto players = sound.players;
        Broadcast(room, sound, [&](std::uint32_t id) {
            return players.empty() ? id != sender : std::ranges::count(players, id) > 0;
        });
    }

    void Relay(Connection& connection, wire::Sound sound) {
        Room& room = rooms.at(connection.roomId);
        const auto object = room.objects.find(sound.objectId);
        if (object == room.objects.end() || object->second.owner != connection.playerId)
            return Record(connection, "Sound", sound.objectId);
        sound.sender = connection.playerId;
        // A fan's voice is for the performers alone: it reaches only the players whose role receives it.
        const auto isFor = [&](std::uint32_t id) {
            return sound.players.empty() ? id != sound.sender : std::ranges::count(sound.players, id) > 0;
        };
        const auto hears = [&](std::uint32_t id) {
            const auto member = room.members.find(id);
            return member != room.members.end() && HasRole(member->second.parameters, VOICE_RECEIVING_ROLES);
        };
        const bool stray = sound.players.empty()
                               ? std::ranges::any_of(room.members | std::views::keys,
                                                     [&](std::uint32_t id) { return isFor(id) && !hears(id); })
                               : !std::ranges::all_of(sound.players, hears);
        // Once for each object, as a voice comes fifty times a second.
        if (stray && room.strayVoices.insert(sound.objectId).second) Record(connection, "Sound", sound.objectId);
        if (room.greeting && isFor(GreetingHost::PLAYER_ID)) {
            const std::uint64_t now = Now();
            {
                const std::lock_guard lock(mutex);
                auto& voice = heard[{room.id, sound.sender}];
                ++voice.frames;
                voice.lastMs = now;
            }
            room.greeting->Hear(sound, now);
        }
        Broadcast(room, sound, [&](std::uint32_t id) { return isFor(id) && hears(id); });
    }

    void SetParameters(Connection& connection, RoomParameters changes) {
        // An audience client cannot make itself an operator.
        if (changes.contains(ROLE_KEY) && !HasAudienceRole(changes)) {
            Record(connection, "SetPlayerParameters rl");
            changes.erase(ROLE_KEY);
        }
        if (changes.empty()) return;
        Room& room = rooms.at(connection.roomId);
        for (const auto& [key, value] : changes) room.members[connection.playerId].parameters[key] = value;
        Broadcast(room, wire::PlayerParametersChanged{connection.playerId, std::move(changes)});
    }

    // The host's stage: the room whose host is running.

    std::uint32_t Spawn(wire::Instantiate object) override {
        return Spawn(*hostRoom, ShowHost::PLAYER_ID, std::move(object));
    }

    void Send(wire::Message message) override {
        Room& room = *hostRoom;
        if (auto* call = std::get_if<wire::Call>(&message)) return Relay(room, std::move(*call));
        if (auto* sound = std::get_if<wire::Sound>(&message)) return Relay(room, std::move(*sound));
        if (const auto* changed = std::get_if<wire::RoomParametersChanged>(&message)) {
            // The end of the set list ends the live, and opens a send-off that it has.
            const auto status = changed->changes.find(NetworkConstants::CUSTOM_KEY_INFORMATION_IN_LIVE_INDEX);
            if (room.id != CHECK_ROOM && room.id % 10 == 1 && status != changed->changes.end() &&
                status->second == RoomValue(static_cast<std::int32_t>(InLiveStatus::Ended)))
                service->database.Transact([&] {
                    const Json slot = service->database.Row("SELECT event_id FROM slots WHERE id = ?",
                                                            {static_cast<std::int64_t>(room.id / 10)});
                    if (slot.is_object()) EndLive(*service, slot["event_id"].get<std::int64_t>());
                });
            return Tell(room, std::move(message));
        }
        if (auto* action = std::get_if<wire::ActionCommand>(&message)) room.actions[action->kind] = *action;
        // Kept, so that a later joiner gets them with the host.
        if (const auto* changed = std::get_if<wire::PlayerParametersChanged>(&message))
            for (const auto& [key, value] : changed->changes) room.members[ShowHost::PLAYER_ID].parameters[key] = value;
        Broadcast(room, message);
    }

    Service* service = nullptr;
    int listener = -1;
    int port = 0;
    ENetHost* enet = nullptr;
    const double started = selvik::Clock::RealTime();
    std::map<int, Connection> connections;
    int lastConnection = 0;
    std::map<std::uint64_t, Room> rooms;
    std::uint32_t lastObject = 0;
    std::map<std::string, std::shared_ptr<const Show>> shows;
    Room* hostRoom = nullptr;
    std::thread thread;
    std::atomic<bool> stopping = false, refusing = false, heartbeatsPaused = false;
    /// Guards what the control calls hand over.
    std::mutex mutex;
    std::vector<std::int64_t> cuts;
    std::vector<ShowChange> showChanges;
    std::vector<Order> orders;
    std::vector<std::pair<std::uint64_t, wire::Message>> told;
    bool fansPaused = false;
    int fansRate = 0;
    std::deque<Json> dropped;
    GreetingSettings greetingSettings;
    bool greetingChanged = false;
    std::vector<std::uint32_t> kicks;
    /// The room, or 0 for every greeting room, and the text.
    std::vector<std::pair<std::uint64_t, std::string>> greetingMessages;
    /// By room and player.
    std::map<std::pair<std::uint64_t, std::uint32_t>, HeardVoice> heard;
};

RoomServer::RoomServer() : rooms(std::make_unique<Rooms>()) {}
RoomServer::~RoomServer() = default;
void RoomServer::Start(Service& service) { rooms->Start(service); }

}  // namespace selvik::devserver
