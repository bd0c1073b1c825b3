/*
 * Serves the rooms of the venue: it decodes what a client sends, admits the client to a room,
 * passes calls and voice on, and closes the room when its last client goes. Bytes enter at
 * Receive, which wants Hello first; Join then sets connection.roomId, by which the later messages
 * find their room. The hosts opened here are members with connection 0, so they own objects and
 * carry parameters as players do, while Broadcast passes them over. The show host answers through
 * the Send and Spawn that take no room, and these need hostRoom to point at its room. The mutex is
 * held here for the dropped messages, the voice counts and the greeting settings, not for the
 * rooms themselves.
 */
#include <spdlog/spdlog.h>

#include "devserver/events.h"
#include "devserver/room_constants.h"
#include "devserver/rooms.h"
#include "platform/base/files.h"

namespace selvik::devserver {
namespace {

namespace fs = std::filesystem;

using namespace room;

// Length of the list that Record keeps: the 201st entry pushes out the oldest.
constexpr std::size_t KEPT_DROPS = 200;
/// Of a room, so that no client can make the server hold without end.
constexpr std::size_t MAX_ROOM_MEMBERS = 1024;

// False as well when the key is missing or holds a value that is no 32-bit integer, so a client
// that sends a malformed role has none.
bool HasRole(const RoomParameters& parameters, std::span<const std::int32_t> roles) {
    const auto found = parameters.find(ROLE_KEY);
    if (found == parameters.end()) return false;
    const auto* role = found->second.Get<std::int32_t>();
    return role && std::ranges::count(roles, *role) > 0;
}

bool HasAudienceRole(const RoomParameters& parameters) { return HasRole(parameters, AUDIENCE_ROLES); }

// Picks the name by the index of the variant, so the names must stand in the order of the
// alternatives of wire::Message: index 3 gives "Call".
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
    // Compares only the count: a new message without a name fails to compile, but two names in the
    // wrong order do not.
    static_assert(std::size(NAMES) == std::variant_size_v<wire::Message>);
    return NAMES[message.index()];
}

}  // namespace

// May run more than once for an event: the NULL test keeps the first time, and an event without a
// send-off is left as it is.
void RoomServer::Rooms::EndLive(Service& service, std::int64_t eventId) {
    service.database.Run(
        "UPDATE events SET sendoff_start_time = ? WHERE id = ? AND have_sendoff AND "
        "sendoff_start_time IS NULL",
        {service.Now(), eventId});
}

// Takes calls and changes of room parameters; a message of another type is dropped without a
// trace.
void RoomServer::Rooms::Tell(Room& room, wire::Message message) {
    if (auto* call = std::get_if<wire::Call>(&message)) {
        // The server itself speaks as player 0, so a call to Others leaves out no player with
        // another id.
        call->sender = 0;
        call->time = Now();
        return Relay(room, std::move(*call));
    }
    if (auto* changed = std::get_if<wire::RoomParametersChanged>(&message)) {
        // Stored as well as sent, because Join hands room.parameters to those who come later.
        for (const auto& [key, value] : changed->changes) room.parameters[key] = value;
        return Broadcast(room, message);
    }
}

// Notes a message that was not passed on. The client is not told, so the log and this list are
// where a drop shows.
void RoomServer::Rooms::Record(const Connection& connection, const std::string& what, std::uint32_t objectId) {
    spdlog::warn("room {}: dropped {} of player {} (object {})", connection.roomId, what, connection.playerId,
                 objectId);
    const std::lock_guard lock(mutex);
    dropped.push_back(
        {{"room_id", connection.roomId}, {"player_id", connection.playerId}, {"what", what}, {"object_id", objectId}});
    // One removal is enough, as each call adds one entry.
    if (dropped.size() > KEPT_DROPS) dropped.pop_front();
}

// Handles one message of one connection. Join, ClockPing and Hello are matched before the test for
// a room, so they get their answer outside one too; the branches after that test may rely on
// connection.roomId being set.
void RoomServer::Rooms::Receive(Connection& connection, std::span<const std::uint8_t> bytes) {
    wire::Message message;
    try {
        // Only a WireError becomes a refusal; another exception goes on to the caller.
        message = wire::Decode(bytes);
    } catch (const wire::WireError& error) {
        return Refuse(connection, error.what());
    }
    // Until the versions agree nothing but Hello gets through. The Hello is used up here, so one
    // that reaches the visit below is a second one.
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
                // A test at run time among those at compile time: it stands before the handlers
                // that call rooms.at, which would throw for room 0.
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

// Lets in a player whom the room_guests knob lists, or one whose user holds a ticket for the slot.
// The connection test has no slot, so there it is enough that the user exists.
bool RoomServer::Rooms::Admits(RoomId roomId, std::uint32_t playerId) {
    bool admitted = false;
    service->database.Transact([&] {
        for (const auto& guest : service->knobs["room_guests"])
            if (guest.is_number_integer() && guest.get<std::int64_t>() == playerId) admitted = true;
        // User ids start at 1: player FIRST_PLAYER_ID + 7 is user 7, while FIRST_PLAYER_ID itself
        // and lower ids belong to no user and get in only as guests.
        if (admitted || playerId <= FIRST_PLAYER_ID) return;
        const std::int64_t userId = playerId - FIRST_PLAYER_ID;
        admitted = roomId.IsCheck()
                       ? service->database.Number("SELECT count(*) FROM users WHERE id = ?", {userId}) > 0
                       : service->database.Number("SELECT count(*) FROM tickets WHERE user_id = ? AND slot_id = ?",
                                                  {userId, roomId.Slot()}) > 0;
    });
    return admitted;
}

// Room 421 is the live of slot 42 and room 422 its send-off, so both need slot 42 in the database;
// 425 has no known kind and fails without a query. The check room comes first, since its Slot()
// would give 0.
bool RoomServer::Rooms::Exists(RoomId roomId) {
    if (roomId.IsCheck()) return true;
    if (!roomId.IsWellFormed()) return false;
    std::int64_t count = 0;
    service->database.Transact(
        [&] { count = service->database.Number("SELECT count(*) FROM slots WHERE id = ?", {roomId.Slot()}); });
    return count > 0;
}

// Admits a player and brings the connection up to date with the room. A refusal changes nothing on
// the connection, whose roomId stays 0, so the client may ask again.
void RoomServer::Rooms::Join(Connection& connection, const wire::Join& join) {
    const std::uint32_t player = join.settings.m_playerId;
    const auto refuse = [&](RoomErrorCode code) { Send(connection, wire::JoinRefused{code}); };
    // A connection is in one room at a time and must leave it before it joins another.
    if (connection.roomId) return refuse(RoomErrorCode::FAILURE);
    if (!Exists(RoomId(join.roomId))) return refuse(RoomErrorCode::ROOM_NOT_FOUND);
    // Every client from outside is audience; only the host operates. The ticket proves who it is, so that no
    // stranger takes a fan's place.
    if (!HasAudienceRole(join.settings.m_parameters) ||
        !IsRoomTicket(join.settings.m_ticket, service->roomTicketKey, join.roomId, player) ||
        !Admits(RoomId(join.roomId), player))
        return refuse(RoomErrorCode::FAILURE);
    // Looked up with find, as rooms[] would leave an empty room behind after a refusal.
    const auto existing = rooms.find(join.roomId);
    if (existing != rooms.end() && existing->second.members.contains(player))
        return refuse(RoomErrorCode::PLAYER_ALREADY_JOINED);
    // The hosts count as members, so a room with both of them holds at most 1022 clients.
    if (existing != rooms.end() && existing->second.members.size() >= MAX_ROOM_MEMBERS)
        return refuse(RoomErrorCode::FAILURE);

    // The newcomer gets the members first, then Joined with the room's parameters, then the
    // objects and the latest actions. All of it comes from what the room has stored, so whatever a
    // later joiner must know has to be kept there.
    Room& room = rooms[join.roomId];
    room.id = RoomId(join.roomId);
    for (const auto& [id, member] : room.members)
        Send(connection, wire::PlayerJoined{{.Id = id, .Parameters = member.parameters}});
    Send(connection, wire::Joined{.room = {.Id = room.id.Value(), .Parameter = room.parameters}, .playerId = player});
    for (const auto& [id, object] : room.objects) Send(connection, object);
    for (const auto& [kind, action] : room.actions) Send(connection, action);
    // Sent before the player is added to the members, so that the others hear of the newcomer and
    // it does not hear of itself.
    Broadcast(room, wire::PlayerJoined{{.Id = player, .Parameters = join.settings.m_parameters}});
    // Must come before the hosts open below: they announce themselves through Broadcast, which
    // reaches members only.
    room.members[player] = {join.settings.m_parameters, connection.id};
    // Cannot be 0, since Exists turns room 0 away for its kind; 0 can therefore mean "in no room"
    // elsewhere.
    connection.roomId = room.id.Value();
    connection.playerId = player;
    // The answer goes out before the show is read, which the first time takes a while: a client gives up on a
    // join that it does not hear of in its time.
    enet_host_flush(enet);
    // A room whose show could not be opened still has no host, so the next join tries again.
    if (!room.host) OpenShow(room);
    // Tests the operator and not the greeting: after a greeting that failed to start, the operator
    // stays and later joins do not repeat the attempt.
    if (!room.greetingRoom) OpenGreeting(room);
}

// True for each send-off, and for a live whose event is of type TALK. A slot for which no event is
// found is no greeting room.
bool RoomServer::Rooms::IsGreetingRoom(RoomId roomId) {
    if (roomId.IsCheck()) return false;
    if (roomId.IsSendOff()) return true;
    std::string type;
    service->database.Transact([&] {
        const Json event = service->database.Row(
            "SELECT type FROM events JOIN slots ON slots.event_id = events.id WHERE slots.id = ?", {roomId.Slot()});
        if (event.is_object() && event["type"].is_string()) type = event["type"];
    });
    return type == "TALK";
}

// Adds the greeting host as a member, then starts it. Does nothing in a room that has no greeting.
void RoomServer::Rooms::OpenGreeting(Room& room) {
    if (!IsGreetingRoom(room.id)) return;
    const RoomParameters parameters{{ROLE_KEY, GreetingHost::ROLE}};
    Broadcast(room, wire::PlayerJoined{{.Id = GreetingHost::PLAYER_ID, .Parameters = parameters}});
    room.members[GreetingHost::PLAYER_ID] = {parameters, 0};
    GreetingSettings settings;
    {
        // Copied under the lock, which is released before the host is built.
        const std::lock_guard lock(mutex);
        settings = greetingSettings;
    }
    // Made before the greeting, which holds on to it and must go first when the room closes.
    room.greetingRoom = std::make_unique<Operator>(*this, room);
    try {
        room.greeting = std::make_unique<GreetingHost>(*room.greetingRoom, settings, Now());
    } catch (const std::exception& error) {
        spdlog::error("room {} has no greeting: {}", room.id.Value(), error.what());
    }
}

// Opens the show of the room and puts its host among the members. A failure is logged and leaves
// the room without a host, but its clients stay in.
void RoomServer::Rooms::OpenShow(Room& room) {
    const std::string title = TitleOf(room.id);
    // A greeting has no set list: its performers dance and sing, but no timeline starts, which would carry the
    // viewer away from the greeting's places.
    const bool greeting = IsGreetingRoom(room.id);
    try {
        // Each show is read once and shared between rooms. A greeting has its own entry, such as
        // "corvi#greeting", because clearing the set list in the common one would take it from the
        // lives too. If reading throws, the entry stays null and the next attempt reads again.
        auto& show = shows[greeting ? title + "#greeting" : title];
        if (!show) {
            Show read = ReadShow(service->contentFolder / "source" / title);
            if (greeting) read.setList.clear();
            show = std::make_shared<const Show>(std::move(read));
        }
        const RoomParameters parameters{{ROLE_KEY, ShowHost::ROLE}};
        Broadcast(room, wire::PlayerJoined{{.Id = ShowHost::PLAYER_ID, .Parameters = parameters}});
        room.members[ShowHost::PLAYER_ID] = {parameters, 0};
        // Spawn and Send have no room argument, so the pointer must be set before the constructor,
        // which may already call them.
        hostRoom = &room;
        room.host = std::make_unique<ShowHost>(static_cast<HostRoom&>(*this), show, Now(),
                                               service->url + "/movies/registry.mp4");
        hostRoom = nullptr;
        if (room.id.IsCheck()) room.host->SendTestPackets();
        if (room.id.IsLive()) room.fans = std::make_unique<ScriptedFans>(*service, room.id, Now());
    } catch (const std::exception& error) {
        // The constructor can throw with the pointer still set; it must not outlast this call.
        hostRoom = nullptr;
        spdlog::error("room {} has no show: {}", room.id.Value(), error.what());
    }
}

// Finds the folder of the show by the event's asset code, whatever the case of the folder's name:
// the code "corvi" finds a folder "Corvi" and returns it in that spelling. Only the folder's name
// is lowered, so the code has to be in lower case. Without a match the code itself is returned.
std::string RoomServer::Rooms::TitleOf(RoomId roomId) {
    std::string code = "corvi";
    if (!roomId.IsCheck())
        service->database.Transact([&] {
            const Json event = service->database.Row(
                "SELECT asset_code FROM events JOIN slots ON slots.event_id = events.id WHERE slots.id = ?",
                {roomId.Slot()});
            if (event.is_object() && event["asset_code"].is_string()) code = event["asset_code"];
        });
    std::error_code error;
    // With the error code, a missing folder gives an empty listing and not an exception, which
    // OpenShow would not catch, as it calls this before its try block.
    for (const auto& entry : fs::directory_iterator(service->contentFolder / "source", error)) {
        std::string name = entry.path().filename().string(), lower = name;
        // Taken as unsigned char, because tolower is undefined for the negative values that a
        // plain char can have.
        std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower == code) return name;
    }
    return code;
}

// Does nothing for a connection in no room, so a second call has no effect. The last client to
// leave takes the whole room with it.
void RoomServer::Rooms::Leave(Connection& connection) {
    if (!connection.roomId) return;
    const auto found = rooms.find(connection.roomId);
    connection.roomId = 0;
    if (found == rooms.end()) return;
    Room& room = found->second;
    // Comes before the removal, while the player and its objects are still in the room.
    if (room.greeting) room.greeting->Dismiss(connection.playerId, Now());
    RemoveMember(room, connection.playerId);
    // Hosts have connection 0 and do not count, or a room with a host would never close.
    const bool audience =
        std::ranges::any_of(room.members, [](const auto& member) { return member.second.connection; });
    if (audience) return;
    // The hosts go before their members and the room, which they work on. The removals below then
    // reach nobody, as no member with a connection is left.
    room.host.reset();
    room.fans.reset();
    room.greeting.reset();
    if (room.greetingRoom) room.greetingRoom->Close();
    RemoveMember(room, ShowHost::PLAYER_ID);
    RemoveMember(room, GreetingHost::PLAYER_ID);
    // Ends the life of the room reference. The shows stay in their map, so the next room of the
    // same title need not read its show again.
    rooms.erase(found);
}

// Takes the player out with all its objects. Each object gets its own Destroy before PlayerLeft
// goes out, and the player itself hears neither, as it is no longer a member. A player who is not
// there is passed over, so Leave may name hosts that never opened.
void RoomServer::Rooms::RemoveMember(Room& room, std::uint32_t player) {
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

// The counter serves all rooms, so two rooms do not share an object id. The id and owner in the
// message are overwritten; the owner decides whose calls and sounds the object accepts and when it
// disappears.
std::uint32_t RoomServer::Rooms::Spawn(Room& room, std::uint32_t owner, wire::Instantiate object) {
    object.objectId = ++lastObject;
    object.owner = owner;
    room.objects[object.objectId] = object;
    Broadcast(room, object);
    return object.objectId;
}

// Sends to each member that has an open connection and whose player id passes keep. The message is
// encoded at the first such member and reused for the rest, so a room with no one to hear it costs
// no encoding.
template <class Keep>
void RoomServer::Rooms::Broadcast(Room& room, const wire::Message& message, Keep keep) {
    std::optional<Outgoing> encoded;
    for (const auto& [id, member] : room.members) {
        if (!member.connection || !keep(id)) continue;
        const auto connection = connections.find(member.connection);
        if (connection == connections.end() || connection->second.closing) continue;
        if (!encoded) encoded.emplace(message);
        Send(connection->second, *encoded);
    }
}

void RoomServer::Rooms::Broadcast(Room& room, const wire::Message& message) {
    Broadcast(room, message, [](std::uint32_t) { return true; });
}

// Turns the target into a filter. With members 5, 6 and 7 and sender 5, Others reaches 6 and 7,
// Players with the list {7} reaches 7 alone, and the remaining targets reach all three, the sender
// included.
void RoomServer::Rooms::Relay(Room& room, wire::Call call) {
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

// A call for an object that is unknown or belongs to another is recorded and dropped. The sender
// is set from the connection, so a client cannot speak under another's id.
void RoomServer::Rooms::Relay(Connection& connection, wire::Call call) {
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

// An empty list means everyone but the sender; otherwise only the listed players get the sound.
void RoomServer::Rooms::Relay(Room& room, wire::Sound sound) {
    const auto sender = sound.sender;
    const auto players = sound.players;
    Broadcast(room, sound,
              [&](std::uint32_t id) { return players.empty() ? id != sender : std::ranges::count(players, id) > 0; });
}

// Passes on the voice of an audience client, whose object must be its own. Two tests narrow the
// receivers: isFor asks whether the sound is addressed to a player, hears whether that player's
// role takes voices.
void RoomServer::Rooms::Relay(Connection& connection, wire::Sound sound) {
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
        // A listed player who is not in the room hears nothing, and so makes the sound a stray
        // one.
        const auto member = room.members.find(id);
        return member != room.members.end() && HasRole(member->second.parameters, VOICE_RECEIVING_ROLES);
    };
    // Only decides whether to record. If 5 speaks to everyone, 6 has no receiving role and 7 has
    // one, the sound is stray because of 6, yet 7 still gets it.
    const bool stray = sound.players.empty()
                           ? std::ranges::any_of(room.members | std::views::keys,
                                                 [&](std::uint32_t id) { return isFor(id) && !hears(id); })
                           : !std::ranges::all_of(sound.players, hears);
    // Once for each object, as a voice comes fifty times a second.
    if (stray && room.strayVoices.insert(sound.objectId).second) Record(connection, "Sound", sound.objectId);
    // The greeting host has no connection for Broadcast to use, so it is handed the sound
    // directly.
    if (room.greeting && isFor(GreetingHost::PLAYER_ID)) {
        const std::uint64_t now = Now();
        {
            // Covers the count alone and is released before Hear runs.
            const std::lock_guard lock(mutex);
            auto& voice = heard[{room.id.Value(), sound.sender}];
            ++voice.frames;
            voice.lastMs = now;
        }
        room.greeting->Hear(sound, now);
    }
    Broadcast(room, sound, [&](std::uint32_t id) { return isFor(id) && hears(id); });
}

// Applies the changes of a client to its own member. A role outside the audience is recorded and
// taken out, while the other keys in the same message still take effect.
void RoomServer::Rooms::SetParameters(Connection& connection, RoomParameters changes) {
    // An audience client cannot make itself an operator.
    if (changes.contains(ROLE_KEY) && !HasAudienceRole(changes)) {
        Record(connection, "SetPlayerParameters rl");
        changes.erase(ROLE_KEY);
    }
    // Reached with nothing left when the refused role was the only change; no one is notified
    // then.
    if (changes.empty()) return;
    Room& room = rooms.at(connection.roomId);
    for (const auto& [key, value] : changes) room.members[connection.playerId].parameters[key] = value;
    // Goes to the sender too. The changes are moved only here, after the loop has copied them.
    Broadcast(room, wire::PlayerParametersChanged{connection.playerId, std::move(changes)});
}

// For the show host, which owns what it spawns here; hostRoom must be set.
std::uint32_t RoomServer::Rooms::Spawn(wire::Instantiate object) {
    return Spawn(*hostRoom, ShowHost::PLAYER_ID, std::move(object));
}

// The way out for the show host's messages. Calls and sounds go by their own targets, with the
// sender and time that the host gave them; what later joiners need is stored before it is sent.
void RoomServer::Rooms::Send(wire::Message message) {
    Room& room = *hostRoom;
    if (auto* call = std::get_if<wire::Call>(&message)) return Relay(room, std::move(*call));
    if (auto* sound = std::get_if<wire::Sound>(&message)) return Relay(room, std::move(*sound));
    if (const auto* changed = std::get_if<wire::RoomParametersChanged>(&message)) {
        // The end of the set list ends the live, and opens a send-off that it has.
        const auto status = changed->changes.find(IN_LIVE_KEY);
        // Only a live room ends its event this way; the same parameter in another room is merely
        // passed on. Should the host repeat it, EndLive keeps the first time.
        if (room.id.IsLive() && status != changed->changes.end() && status->second == RoomValue(IN_LIVE_ENDED))
            service->database.Transact([&] {
                const Json slot = service->database.Row("SELECT event_id FROM slots WHERE id = ?", {room.id.Slot()});
                if (slot.is_object()) EndLive(*service, slot["event_id"].get<std::int64_t>());
            });
        return Tell(room, std::move(message));
    }
    // One action is kept for each kind, the newest, and Join replays them.
    if (auto* action = std::get_if<wire::ActionCommand>(&message)) room.actions[action->kind] = *action;
    // Kept, so that a later joiner gets them with the host.
    if (const auto* changed = std::get_if<wire::PlayerParametersChanged>(&message))
        for (const auto& [key, value] : changed->changes) room.members[ShowHost::PLAYER_ID].parameters[key] = value;
    Broadcast(room, message);
}

}  // namespace selvik::devserver
