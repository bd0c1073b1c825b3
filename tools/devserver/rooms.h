#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include <enet/enet.h>
#include <nlohmann/json.hpp>

#include "devserver/fans.h"
#include "devserver/greeting_host.h"
#include "devserver/room_id.h"
#include "devserver/room_server.h"
#include "devserver/service.h"
#include "devserver/show_host.h"
#include "platform/base/clock.h"

namespace selvik::devserver {

// The ids below it are left to the host, the operator and the performers.
inline constexpr std::uint32_t FIRST_PLAYER_ID = 100;

/// The rooms and their one thread. Its work lies in three files: room_server.cpp serves the sockets, room_members.cpp
/// lets players into rooms and relays what they send, and room_controls.cpp takes the control calls.
class RoomServer::Rooms : HostRoom {
public:
    Rooms();
    ~Rooms() override;
    void Start(Service& service);

private:
    struct Room;

    /// A greeting room as its operator sees it.
    class Operator final : public GreetingRoom {
    public:
        Operator(Rooms& rooms, Room& room) : rooms(rooms), room(room), slotId(room.id.Slot()) {}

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
        bool IsSendOff() const { return room.id.IsSendOff(); }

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
        std::chrono::steady_clock::time_point closingSince;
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
        RoomId id{0};
        RoomParameters parameters;
        std::map<std::uint32_t, Member> members;
        std::map<std::uint32_t, wire::Instantiate> objects;
        std::map<std::int32_t, wire::ActionCommand> actions;
        std::unique_ptr<ShowHost> host;
        std::unique_ptr<ScriptedFans> fans;
        /// Of a greeting room: its operator, which the stage outlives.
        std::unique_ptr<Operator> greetingRoom;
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

    // The sockets.

    void Serve();
    void ServeOnce();
    Connection& Add();
    void Accept();
    void ServeEnet();
    void ReadTcp(Connection& connection);
    void Flush(Connection& connection);
    void Send(Connection& connection, const Outgoing& message);
    void Send(Connection& connection, const wire::Message& message);
    /// Tells the client why, and hangs up once that is sent.
    void Refuse(Connection& connection, const std::string& reason);
    /// Gone at once, by the client's doing or the server's. It leaves its room once no message is being sent.
    void Drop(Connection& connection);
    void CloseFinished();

    // The control calls.

    /// The operator's levers of every greeting room.
    void AddGreetingControls(Service& service);
    void ApplyControls();
    void ApplyGreetingControls();
    /// A room event from the greeting's operator, to `players`, or to everyone.
    void Notify(Room& room, std::uint8_t code, RoomValue content, std::vector<std::uint32_t> players = {});
    /// The object goes with its owner, so only a player in the room may have one.
    std::uint32_t Make(Order& order);

    // Membership and relaying.

    void Receive(Connection& connection, std::span<const std::uint8_t> bytes);
    /// Whether `playerId` may watch `roomId`: a fan with a ticket for its slot, or a guest of the settings.
    bool Admits(RoomId roomId, std::uint32_t playerId);
    bool Exists(RoomId roomId);
    void Join(Connection& connection, const wire::Join& join);
    /// A talk's live room and every send-off room have an operator who greets their queue.
    bool IsGreetingRoom(RoomId roomId);
    void OpenGreeting(Room& room);
    void OpenShow(Room& room);
    /// The folder of the title of the room's event.
    std::string TitleOf(RoomId roomId);
    void Leave(Connection& connection);
    /// Its objects go with it.
    void RemoveMember(Room& room, std::uint32_t player);
    std::uint32_t Spawn(Room& room, std::uint32_t owner, wire::Instantiate object);
    // The members of `room` that `keep` takes, by their connections.
    template <class Keep>
    void Broadcast(Room& room, const wire::Message& message, Keep keep);
    void Broadcast(Room& room, const wire::Message& message);
    void Relay(Room& room, wire::Call call);
    void Relay(Connection& connection, wire::Call call);
    void Relay(Room& room, wire::Sound sound);
    void Relay(Connection& connection, wire::Sound sound);
    void SetParameters(Connection& connection, RoomParameters changes);
    /// What the room itself says: a call to every client in it, or a change of its parameters.
    void Tell(Room& room, wire::Message message);
    /// Opens the send-off of a live that has one, once: from now on its status shows the queue. Inside a transaction.
    static void EndLive(Service& service, std::int64_t eventId);
    void Record(const Connection& connection, const std::string& what, std::uint32_t objectId = 0);

    // The host's room: the one whose host is running.

    std::uint32_t Spawn(wire::Instantiate object) override;
    void Send(wire::Message message) override;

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
    /// The moment, on `Now`'s scale, up to which the hosts have sent what fell due: the last turn's.
    std::atomic<std::uint64_t> servedMs = 0;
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

}  // namespace selvik::devserver
