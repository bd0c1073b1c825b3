/*
 * Runs the room server inside a DevServer and talks to it over the wire protocol as audience
 * clients do, mostly once over TCP and once over ENet. A test joins clients, makes the server act
 * through a client's message, a service call or a control request, and reads what reaches the
 * clients. Since the host's show streams all the while, silence proves little: many tests send a
 * "Marker" call afterwards and take what came before it as the whole result. What an audience may
 * not send gets no answer, so it is looked up in the server's list of dropped messages. A fan
 * needs a room ticket to join, and an object made through the service before it can send calls.
 */
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/base/base64.h"
#include "support/dev_server.h"
#include "support/lossy_relay.h"
#include "support/room_wire_client.h"

namespace selvik {
namespace {

using Json = nlohmann::json;
using Transport = RoomWireClient::Transport;
using testing::ElementsAre;

// The sample fan may enter all three: the ticket's live, its send-off and the connection test.
constexpr std::uint64_t SAMPLE_ROOM = 111, SAMPLE_SEND_OFF = 112, CHECK_ROOM = 1;
// GUEST gets in because the fixture names it in the room_guests setting. HOST is the sender of the
// show's calls and owns an id that no audience client may join with.
constexpr std::uint32_t GUEST = 4242, HOST = 1;
// Far above the times that the server stamps during a test, so a relayed call with a smaller time
// cannot have kept the one its sender claimed.
constexpr std::uint64_t CLAIMED_TIME = 1'000'000'000'000;
/// The one template of which a fan may own an object.
constexpr const char* VOICE = "Prefabs/VoiceObject/GreetingVoiceChatMobileObject";

// Copies byte for byte, zeros included, because the string is built from a range and not from a C
// string.
std::string AsText(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// GoogleTest builds a new fixture for each test, so the server, its rooms and its list of dropped
// messages start afresh and no test depends on the one before.
class RoomServerThreads : public testing::TestWithParam<Transport> {
protected:
    // Runs once the members are set up and before a client connects, so GUEST is admitted from the
    // first join on.
    RoomServerThreads() { server.Control("set", Json{{"room_guests", {GUEST}}}.dump()); }

    // The server speaks first, and its first message has to be the Welcome. If nothing comes in
    // time, value_or puts a Refused in its place, so silence fails the check instead of reading an
    // empty optional.
    std::unique_ptr<RoomWireClient> Connect() {
        auto client = std::make_unique<RoomWireClient>(GetParam(), port);
        EXPECT_TRUE(std::holds_alternative<wire::Welcome>(client->Next().value_or(wire::Refused{})));
        return client;
    }

    /// Joined, with the room's history read.
    std::unique_ptr<RoomWireClient> Joined(std::uint32_t player, std::uint64_t room = SAMPLE_ROOM) {
        // The ticket is made for exactly this room and player. EXPECT is used because ASSERT
        // cannot stand in a function that returns a value; a refused client is therefore still
        // returned, with the failure recorded.
        auto client = Connect();
        EXPECT_TRUE(std::holds_alternative<wire::Joined>(client->Join(room, player, server.RoomTicket(room, player))));
        return client;
    }

    /// The calls to `method` that reach `client` before the call "Marker" does.
    static std::vector<wire::Call> CallsBeforeMarker(RoomWireClient& client, const std::string& method) {
        // Reads up to the marker and consumes it, so the next use begins behind it. Calls to other
        // methods on the way are thrown away, which means that a test must collect what it needs
        // in one go. With an empty `method` nothing is collected, and the function just reads up
        // to the marker.
        std::vector<wire::Call> calls;
        for (auto call = client.Await<wire::Call>(); call.method != "Marker"; call = client.Await<wire::Call>())
            if (call.method == method) calls.push_back(call);
        return calls;
    }

    // Passes over objects of other templates, such as the host's, and they cannot be read again
    // afterwards: wait for objects in the order in which they arrive. An empty path, as a
    // default-made message has, ends the wait too, rather than looping on.
    static wire::Instantiate AwaitObject(RoomWireClient& client, const std::string& modelPath) {
        for (auto object = client.Await<wire::Instantiate>();; object = client.Await<wire::Instantiate>())
            if (object.modelPath == modelPath || object.modelPath.empty()) return object;
    }

    // The list grows over the whole test and reading it does not clear it, so later checks count
    // the entries of earlier steps as well.
    Json Dropped() { return Json::parse(server.Control("room_dropped"))["dropped"]; }

    /// Asks the service for the sample fan's object, as the client does.
    DevServer::Reply Order(const std::string& prefab, const std::string& type = "FOR_EVENT",
                           const std::string& param = "") {
        // The type picks the room: FOR_EVENT leads to the live and SENDOFF to the send-off.
        // `param` is a base64 wire message with the placement; when it is empty the key is left
        // out altogether, and the object is made with the default placement.
        Json body = {{"event_id", sample::OPEN_LIVE}, {"type", type}, {"prefab_name", prefab}};
        if (!param.empty()) body["param"] = param;
        return server.Call("/v1/event/instantiate", body.dump(), token);
    }
    /// The object that the service made for the sample fan, as `fan` sees it.
    wire::Instantiate Own(RoomWireClient& fan, const std::string& prefab) {
        // The object and its id are read from the room, not from the reply, so `fan` may be any
        // client in the live's room, even one that does not own the object.
        const auto reply = Order(prefab);
        EXPECT_EQ(reply.status, 200) << reply.body;
        return AwaitObject(fan, prefab);
    }

    // Must stay the first member: the token, the port and the player id below are read from the
    // running server, and members are initialised in the order of their declaration.
    DevServer server;
    std::string token = server.IssueTokens().access;
    int port = Json::parse(server.Control("set"))["room_port"];
    // A fan's player id in a room is the account id plus 100: account 7 would be player 107.
    std::uint32_t sample = 100 + std::stoi(server.Account()["id"]);
};

TEST_P(RoomServerThreads, AdmitsOnlyTheAudienceOfARealRoom) {
    struct Case {
        const char* what;
        std::uint64_t room;
        std::uint32_t player;
        std::int32_t role;
        std::optional<RoomErrorCode> refusal;
    };
    // Each case joins with a ticket made for its own room and player, so a refusal comes from the
    // room, the role or the id. Room 211 stands here twice: GUEST gets in through the settings,
    // while the sample fan, who has no ticket for that event, gets FAILURE and not ROOM_NOT_FOUND.
    const Case cases[] = {
        {"the sample ticket's room", SAMPLE_ROOM, sample, 0, {}},
        {"its send-off, as the other audience role", SAMPLE_SEND_OFF, sample, 8, {}},
        {"the connection test", CHECK_ROOM, sample, 0, {}},
        {"a guest of the settings", 211, GUEST, 0, {}},
        {"a slot that does not exist", 9991, sample, 0, RoomErrorCode::ROOM_NOT_FOUND},
        {"no room's kind", 113, sample, 0, RoomErrorCode::ROOM_NOT_FOUND},
        {"a room without a ticket", 211, sample, 0, RoomErrorCode::FAILURE},
        {"an operator's role", SAMPLE_ROOM, sample, 16, RoomErrorCode::FAILURE},
        {"a player id nobody issued", SAMPLE_ROOM, 100 + 999, 0, RoomErrorCode::FAILURE},
        {"the host's own id", SAMPLE_ROOM, HOST, 0, RoomErrorCode::FAILURE},
    };
    // Kept, so that every player stays in its room.
    std::vector<std::unique_ptr<RoomWireClient>> clients;
    for (const auto& [what, room, player, role, refusal] : cases) {
        SCOPED_TRACE(what);
        // The reference holds only until the next emplace_back, which may move the elements, so it
        // is not used beyond this turn.
        auto& client = clients.emplace_back(Connect());
        const auto answer = client->Join(room, player, server.RoomTicket(room, player), role);
        if (refusal) {
            ASSERT_TRUE(std::holds_alternative<wire::JoinRefused>(answer));
            EXPECT_EQ(std::get<wire::JoinRefused>(answer).code, *refusal);
        } else {
            ASSERT_TRUE(std::holds_alternative<wire::Joined>(answer));
            EXPECT_EQ(std::get<wire::Joined>(answer).room.Id, room);
            EXPECT_EQ(std::get<wire::Joined>(answer).playerId, player);
        }
    }

    // A role without a parameter is no audience's either.
    auto roleless = Connect();
    roleless->Send(wire::Join{SAMPLE_ROOM, {sample, {}}});
    EXPECT_EQ(roleless->Await<wire::JoinRefused>().code, RoomErrorCode::FAILURE);

    // The first case's client still holds the fan's place in this room, so even a good ticket is
    // answered with PLAYER_ALREADY_JOINED. The place is counted by room: the same fan is in the
    // send-off and the connection test at this moment too.
    auto second = Connect();
    const auto again = second->Join(SAMPLE_ROOM, sample, server.RoomTicket(SAMPLE_ROOM, sample));
    ASSERT_TRUE(std::holds_alternative<wire::JoinRefused>(again));
    EXPECT_EQ(std::get<wire::JoinRefused>(again).code, RoomErrorCode::PLAYER_ALREADY_JOINED);
}

TEST_P(RoomServerThreads, AdmitsAPlayerOnlyWithTheTicketThatTheServiceHandedOutWithTheRoom) {
    // Takes the ticket from the service's reply, as a client would, and not from the RoomTicket
    // helper that the other tests use. The room id travels as text and has to be parsed before it
    // is compared.
    const auto status = Json::parse(
        server.Call("/v1/event/get_event_status", Json{{"event_id", sample::OPEN_LIVE}}.dump(), token).body);
    const std::string ticket = status["room"]["room_ticket"];
    ASSERT_EQ(std::stoull(status["room"]["room_id"].get<std::string>()), SAMPLE_ROOM);
    std::string forged = ticket;
    // Swaps the last digit for one that surely differs: '0' becomes '1', and anything else becomes
    // '0'. The length stays the same, so only the content can give the ticket away.
    forged.back() = forged.back() == '0' ? '1' : '0';
    struct Case {
        const char* what;
        std::uint32_t player;
        std::string ticket;
    };
    // Strangers who would take the fan's place, or a guest's.
    const Case strangers[] = {
        {"no ticket", sample, ""},
        {"another player's ticket", sample, server.RoomTicket(SAMPLE_ROOM, GUEST)},
        {"the fan's ticket of another room", sample, server.RoomTicket(SAMPLE_SEND_OFF, sample)},
        {"a ticket one digit off", sample, forged},
        {"the fan's ticket for another id", GUEST, ticket},
    };
    // Keeps the refused clients until the fan has joined. Had one of them been given the fan's
    // place, the fan's own join below would be answered with PLAYER_ALREADY_JOINED.
    std::vector<std::unique_ptr<RoomWireClient>> clients;
    for (const auto& [what, player, claimed] : strangers) {
        SCOPED_TRACE(what);
        const auto answer = clients.emplace_back(Connect())->Join(SAMPLE_ROOM, player, claimed);
        ASSERT_TRUE(std::holds_alternative<wire::JoinRefused>(answer));
        EXPECT_EQ(std::get<wire::JoinRefused>(answer).code, RoomErrorCode::FAILURE);
    }
    // The fan, who comes after them all, is let in with what the service gave.
    auto fan = Connect();
    const auto answer = fan->Join(SAMPLE_ROOM, sample, ticket);
    ASSERT_TRUE(std::holds_alternative<wire::Joined>(answer));
    EXPECT_EQ(std::get<wire::Joined>(answer).playerId, sample);
}

TEST_P(RoomServerThreads, HangsUpOnANumberThatIsNotFiniteOrAMessageOfTooManyValues) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first message has a single NaN among six numbers, which is enough. The second has one
    // argument, a list of MAX_MESSAGE_VALUES elements, so it shows that nested values count
    // towards the limit and not just the arguments. The loop variable is a copy because it is
    // moved into the call.
    for (auto arguments : {std::vector<RoomValue>{Vec3{nan, 0, 0}, Vec3{}},
                           std::vector<RoomValue>{RoomValue(std::vector<RoomValue>(wire::MAX_MESSAGE_VALUES))}}) {
        // The server closed the previous turn's connection, so the same player can join again,
        // with a new object.
        auto fan = Joined(sample);
        const auto own = Own(*fan, VOICE);
        fan->Send(wire::Call{.objectId = own.objectId, .method = "syncTransform", .arguments = std::move(arguments)});
        // The reason has to arrive before the connection closes, so it is awaited first.
        EXPECT_FALSE(fan->Await<wire::Refused>().reason.empty());
        EXPECT_TRUE(fan->ClosedWithin());
    }
}

TEST_P(RoomServerThreads, HangsUpOnAnotherVersionOrWhatDoesNotDecode) {
    // Announces a version one above the server's. The fallback is a Welcome here, the reverse of
    // Connect(), because this time silence must not pass for the refusal.
    RoomWireClient old(GetParam(), port, wire::PROTOCOL_VERSION + 1);
    EXPECT_TRUE(std::holds_alternative<wire::Refused>(old.Next().value_or(wire::Welcome{})));
    EXPECT_TRUE(old.ClosedWithin());

    // A real Join that breaks off three bytes early, so it begins as a proper message does, unlike
    // the three loose bytes beside it.
    auto join = wire::Encode(wire::Join{SAMPLE_ROOM, {sample, {{"rl", 0}}}});
    join.resize(join.size() - 3);
    for (const auto& bytes : {std::vector<std::uint8_t>{0xFF, 1, 2}, join}) {
        // Both inputs are sent by a player who has already joined, so the hang-up also has to free
        // the player's place for the next turn.
        auto client = Joined(sample);
        client->SendBytes(bytes);
        EXPECT_FALSE(client->Await<wire::Refused>().reason.empty());
        EXPECT_TRUE(client->ClosedWithin());
    }
    // The player is free to come back.
    Joined(sample);
}

TEST_P(RoomServerThreads, RelaysCallsToTheirTargetsAndDropsWhatAnAudienceMayNotSend) {
    auto fan = Joined(sample), guest = Joined(GUEST);
    const auto own = Own(*fan, VOICE);
    EXPECT_EQ(own.owner, sample);
    // The guest got the host's objects on joining, before the fan's voice object was made. They
    // are awaited in that order, since waiting for the voice object first would discard the
    // heartbeat.
    const std::uint32_t hostsHeartbeat = AwaitObject(*guest, "Prefabs/HeartBeat").objectId;
    AwaitObject(*guest, VOICE);

    // An `object` of 0 means the fan's own voice object. The time and the sender are false on
    // purpose, so that the checks below can tell whether the server replaced them.
    const auto call = [&](RPCTarget target, std::vector<std::uint32_t> players = {}, std::uint32_t object = 0) {
        fan->Send(wire::Call{.objectId = object ? object : own.objectId,
                             .method = "syncTransform",
                             .target = target,
                             .players = std::move(players),
                             .time = CLAIMED_TIME,
                             .sender = 77});
    };
    struct Case {
        const char* what;
        std::function<void()> send;
        std::size_t toFan, toGuest;
    };
    // The last two columns are the copies that the fan and the guest should get. The "others"
    // targets leave out the sender, and a list of players reaches those named. The last two cases
    // reach nobody, because a fan may call only on an object that exists and is its own; they
    // leave the two entries counted after the loop.
    const Case cases[] = {
        {"all", [&] { call(RPCTarget::All); }, 1, 1},
        {"all in session", [&] { call(RPCTarget::AllInSession); }, 1, 1},
        {"others", [&] { call(RPCTarget::Others); }, 0, 1},
        {"others in session", [&] { call(RPCTarget::OthersInSession); }, 0, 1},
        {"the listed players", [&] { call(RPCTarget::Players, {GUEST}); }, 0, 1},
        {"the host's object", [&] { call(RPCTarget::All, {}, hostsHeartbeat); }, 0, 0},
        {"no object", [&] { call(RPCTarget::All, {}, 999'999); }, 0, 0},
    };
    for (const auto& [what, send, toFan, toGuest] : cases) {
        SCOPED_TRACE(what);
        send();
        // Follows the case's call on the same object, so a relayed call is read before the marker,
        // and a count of 0 means that it was not relayed rather than that it is late.
        fan->Send(wire::Call{.objectId = own.objectId, .method = "Marker", .target = RPCTarget::All});
        const auto fanGot = CallsBeforeMarker(*fan, "syncTransform"),
                   guestGot = CallsBeforeMarker(*guest, "syncTransform");
        EXPECT_EQ(fanGot.size(), toFan);
        ASSERT_EQ(guestGot.size(), toGuest);
        // The server names the sender and the time, whatever the client claimed.
        for (const auto& got : guestGot) {
            EXPECT_EQ(got.sender, sample);
            EXPECT_LT(got.time, CLAIMED_TIME);
        }
    }
    EXPECT_EQ(Dropped().size(), 2);

    // An audience client changes only its own parameters, and cannot make itself an operator.
    fan->Send(wire::SetPlayerParameters{{{"rl", 16}, {"penlight", 3}}});
    fan->Send(wire::ActionCommand{.kind = 1});
    // The change is filtered and not refused as a whole: of rl 16 and penlight 3, penlight 3 alone
    // goes out, to the sender as well as the guest, and rl lands in the dropped list.
    const auto changed = guest->Await<wire::PlayerParametersChanged>();
    EXPECT_EQ(changed.playerId, sample);
    EXPECT_EQ(changed.changes, (RoomParameters{{"penlight", 3}}));
    EXPECT_EQ(fan->Await<wire::PlayerParametersChanged>().changes, changed.changes);
    // Sent after the ActionCommand, so once both clients have read this marker the server has
    // dealt with the command, and the list can be read.
    fan->Send(wire::Call{.objectId = own.objectId, .method = "Marker", .target = RPCTarget::All});
    CallsBeforeMarker(*guest, "");
    CallsBeforeMarker(*fan, "");
    std::vector<std::string> what;
    for (const auto& entry : Dropped()) what.push_back(entry["what"]);
    EXPECT_THAT(what,
                ElementsAre("Call syncTransform", "Call syncTransform", "SetPlayerParameters rl", "ActionCommand"));

    // A fan's voice is for the performers alone, and this room has none: it reaches nobody, and is listed once.
    fan->Send(wire::Sound{.objectId = own.objectId, .sequence = 5, .packet = {1, 2, 3}});
    fan->Send(wire::Sound{.objectId = own.objectId, .sequence = 6, .packet = {1, 2, 3}, .players = {GUEST}});
    // Nothing comes back for a dropped sound, so the list is polled for its fifth entry, for ten
    // seconds at most. The short Next() serves as the pause between two looks.
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Dropped().size() < 5 && std::chrono::steady_clock::now() < patience) fan->Next(std::chrono::milliseconds(5));
    fan->Send(wire::Call{.objectId = own.objectId, .method = "Marker", .target = RPCTarget::All});
    // The host's music may pass by here, so the check is on the sender and not on the absence of
    // sounds.
    for (auto message = guest->Next(); message; message = guest->Next()) {
        if (const auto* sound = std::get_if<wire::Sound>(&*message)) EXPECT_NE(sound->sender, sample);
        if (const auto* call = std::get_if<wire::Call>(&*message); call && call->method == "Marker") break;
    }
    const Json dropped = Dropped();
    // Four entries from the steps above and one for both sounds together, although the second
    // named a player to send to.
    ASSERT_EQ(dropped.size(), 5);
    EXPECT_EQ(dropped[4]["what"], "Sound");
    EXPECT_EQ(dropped[4]["object_id"], own.objectId);
}

TEST_P(RoomServerThreads, MakesAFansObjectsOnlyAtTheServicesRequest) {
    // Only the placement and the data are taken from this message. The template comes from
    // prefab_name, which is why the path in here does not matter.
    const std::string placed = EncodeBase64(AsText(wire::Encode(wire::Instantiate{
        .modelPath = "ignored", .position = {1, 2, 3}, .rotation = Quat(0, 0, 1, 0), .data = {RoomValue(7)}})));
    struct Case {
        const char* what;
        std::string prefab, param;
        int status;
    };
    // No fan is in the room yet, and still the malformed requests get 400 and not 409: the request
    // is checked before the fan's presence. The cut message is valid base64, since 8 characters
    // give 6 whole bytes, so it is the decoding of the message that fails.
    const Case refusals[] = {
        {"a fan who is not in the room", VOICE, "", 409},
        {"a template that no fan may own", "Prefabs/Penlight", "", 400},
        {"a path that climbs", "Prefabs/../../secret", "", 400},
        {"an absolute path", "/etc/passwd", "", 400},
        {"a backslash", "Prefabs\\Penlight", "", 400},
        {"bytes that are not base64", VOICE, "!!", 400},
        {"another message", VOICE, EncodeBase64(AsText(wire::Encode(wire::Destroy{1}))), 400},
        {"a cut message", VOICE, placed.substr(0, 8), 400},
    };
    for (const auto& [what, prefab, param, status] : refusals)
        EXPECT_EQ(Order(prefab, "FOR_EVENT", param).status, status) << what;
    // The template is one that a fan may own, so it is the type that is refused.
    EXPECT_EQ(Order(VOICE, "BACKSTAGE").status, 400);

    // The same two players are in the live and the send-off at once, so it can be seen in which
    // room an object turns up.
    auto fan = Joined(sample), guest = Joined(GUEST), sendOffGuest = Joined(GUEST, SAMPLE_SEND_OFF);
    auto sendOffFan = Joined(sample, SAMPLE_SEND_OFF);
    // A fan in the room may not own the room's receivers, whose calls every client would run.
    for (const char* prefab : {"Prefabs/RoomEventReceiver", "Prefabs/HeartBeat", "Prefabs/Penlight"})
        EXPECT_EQ(Order(prefab).status, 400) << prefab;
    ASSERT_EQ(Order("Prefabs/VoiceObject/GreetingVoiceChatMobileObject", "SENDOFF", placed).status, 200);
    // Awaited by the client in the send-off, which shows that the type led there, and with the
    // position, rotation and data of `placed`.
    const auto voice = AwaitObject(*sendOffGuest, "Prefabs/VoiceObject/GreetingVoiceChatMobileObject");
    EXPECT_EQ(voice.owner, sample);
    EXPECT_EQ(voice.type, InstantiateType::Resources);
    EXPECT_EQ(voice.position, Vec3(1, 2, 3));
    EXPECT_EQ(voice.rotation, Quat(0, 0, 1, 0));
    EXPECT_EQ(voice.data, std::vector<RoomValue>{RoomValue(7)});
    // Watched by the guest, but owned by the sample fan, who placed the order. Without a param the
    // object stands at the origin with the identity rotation.
    const auto penlight = Own(*guest, VOICE);
    EXPECT_EQ(penlight.owner, sample);
    EXPECT_EQ(penlight.position, Vec3(0, 0, 0));
    EXPECT_EQ(penlight.rotation, Quat(1, 0, 0, 0));

    // A fan's own messages make and break nothing.
    fan->Send(wire::Instantiate{.modelPath = "Prefabs/Confetti"});
    fan->Send(wire::Destroy{penlight.objectId});
    // Sent on the very object that the fan has just asked to destroy, so the marker's arrival also
    // shows that the object still exists.
    fan->Send(wire::Call{.objectId = penlight.objectId, .method = "Marker", .target = RPCTarget::All});
    for (auto message = guest->Next(); message; message = guest->Next()) {
        ASSERT_FALSE(std::holds_alternative<wire::Destroy>(*message));
        if (const auto* object = std::get_if<wire::Instantiate>(&*message)) ADD_FAILURE() << object->modelPath;
        if (const auto* call = std::get_if<wire::Call>(&*message); call && call->method == "Marker") break;
    }
    std::vector<std::string> what;
    for (const auto& entry : Dropped()) what.push_back(entry["what"]);
    EXPECT_THAT(what, ElementsAre("Instantiate Prefabs/Confetti", "Destroy"));

    // Nor may the service fill the room with a fan's objects.
    int made = 1;
    while (Order(VOICE).status == 200) ASSERT_LT(++made, 100);
    // Counting starts at 1 for the object that the fan already has in this room; the one in the
    // send-off is left out. Seven more orders succeed, which makes 8, and the next is answered
    // with 429. The bound of 100 keeps the loop from running on if there were no limit.
    EXPECT_EQ(made, 8);
    EXPECT_EQ(Order(VOICE).status, 429);
}

TEST_P(RoomServerThreads, GivesALateJoinerTheRoomAsItStands) {
    auto fan = Joined(sample);
    const std::uint32_t penlight = Own(*fan, VOICE).objectId;
    // The host's first command (the show's, then an expression) comes some seconds after it arrives.
    const auto expression = fan->Await<wire::ActionCommand>();

    auto late = Connect();
    // Joins by hand and then reads with Next(), because the messages that come before the Joined
    // answer are part of what is checked.
    late->Send(wire::Join{SAMPLE_ROOM, {GUEST, {{"rl", 8}}, server.RoomTicket(SAMPLE_ROOM, GUEST)}});
    std::vector<std::string> order;
    std::vector<std::uint32_t> players;
    std::vector<std::string> objects;
    while (true) {
        const auto message = late->Next();
        ASSERT_TRUE(message);
        if (const auto* joined = std::get_if<wire::PlayerJoined>(&*message)) {
            players.push_back(joined->player.Id);
            order.push_back("player");
            // The props shown now come with the host.
            if (joined->player.Id == HOST) {
                const auto props = joined->player.Parameters.find("ap");
                ASSERT_NE(props, joined->player.Parameters.end());
                EXPECT_EQ(props->second.Get<std::vector<std::int32_t>>()->size(), 1);
            }
        } else if (std::holds_alternative<wire::Joined>(*message)) {
            order.push_back("joined");
        } else if (const auto* object = std::get_if<wire::Instantiate>(&*message)) {
            objects.push_back(object->modelPath);
            // A run of objects is folded into one entry, so `order` shows the phases of the
            // history and not the number of objects. An object that came after another kind of
            // message would open a second entry and fail the comparison.
            if (order.back() != "object") order.push_back("object");
        } else if (const auto* action = std::get_if<wire::ActionCommand>(&*message)) {
            // The late joiner is given the command that the fan saw live. It closes the history,
            // so reading stops here.
            EXPECT_EQ(action->kind, expression.kind);
            order.push_back("action");
            break;
        }
    }
    // The two players are the fan and the host, who were there before; the newcomer is not
    // announced to itself. Both come before the Joined answer, and the objects after it.
    EXPECT_THAT(order, ElementsAre("player", "player", "joined", "object", "action"));
    EXPECT_THAT(players, testing::UnorderedElementsAre(sample, HOST));
    EXPECT_THAT(objects,
                ElementsAre("Prefabs/AvatarCostumes/akaristage", "Prefabs/AvatarCostumes/lunalounge",
                            "Prefabs/HeartBeat", "Prefabs/HeartBeat", "Prefabs/VoiceObject/MusicObject",
                            "Prefabs/VoiceObject/PerformerVoiceObject", "Prefabs/AvatarPropReceiver",
                            "Prefabs/AvatarPropReceiver", "Prefabs/AvatarReceivers/avatartextures",
                            "Prefabs/AvatarReceivers/avatarjoints", "Prefabs/AvatarReceivers/avatarjoints", VOICE));

    // What a player owned goes with it.
    fan.reset();
    // The object goes first and its owner second. Awaited the other way round, the Destroy would
    // be passed over and lost.
    EXPECT_EQ(late->Await<wire::Destroy>().objectId, penlight);
    EXPECT_EQ(late->Await<wire::PlayerLeft>().playerId, sample);
}

TEST_P(RoomServerThreads, StreamsTheShowToTheAudience) {
    auto fan = Joined(sample);
    std::map<std::uint32_t, std::string> models;
    std::map<std::string, std::set<std::size_t>> packetSizes;
    std::map<std::uint32_t, int> heartbeats;
    int sounds = 0;
    std::set<std::int32_t> counters;
    // Runs until 100 sounds, heartbeats on two objects and motion of two models have been seen, in
    // whatever mixture they come. The cap on messages turns a stream that lacks one of them into a
    // failure instead of an endless loop.
    for (int messages = 0; sounds < 100 || heartbeats.size() < 2 || packetSizes.size() < 2; ++messages) {
        ASSERT_LT(messages, 10'000);
        const auto message = fan->Next();
        ASSERT_TRUE(message);
        // Calls and sounds carry just an object id, so the model of each id is noted here for the
        // lookups below.
        if (const auto* object = std::get_if<wire::Instantiate>(&*message))
            models[object->objectId] = object->modelPath;
        if (const auto* call = std::get_if<wire::Call>(&*message)) {
            EXPECT_EQ(call->sender, HOST);
            if (call->method == "receiveHeartBeat") ++heartbeats[call->objectId];
            if (call->method == "SyncMotionData") {
                ASSERT_TRUE(models.contains(call->objectId)) << "motion came before its avatar";
                const auto* packet = call->arguments.at(0).Get<std::vector<std::uint8_t>>();
                ASSERT_TRUE(packet);
                packetSizes[models[call->objectId]].insert(packet->size());
                // The packet's first four bytes are a number with the lowest byte first: 1, 2, 0,
                // 0 would be 1 + 2 * 256 = 513.
                counters.insert(static_cast<std::int32_t>((*packet)[0] | (*packet)[1] << 8 | (*packet)[2] << 16 |
                                                          (*packet)[3] << 24));
            }
        }
        if (const auto* sound = std::get_if<wire::Sound>(&*message)) {
            EXPECT_EQ(models[sound->objectId], "Prefabs/VoiceObject/MusicObject");
            ++sounds;
        }
    }
    // 4 + 12 for the hips + 4 for each rotation + 5 lip weights.
    EXPECT_EQ(packetSizes["Prefabs/AvatarCostumes/akaristage"], (std::set<std::size_t>{4 + 12 + 4 * 73 + 5}));
    EXPECT_EQ(packetSizes["Prefabs/AvatarCostumes/lunalounge"], (std::set<std::size_t>{4 + 12 + 4 * 74 + 5}));
    // One value for both performers over the whole run, so the number does not count packets.
    EXPECT_EQ(counters.size(), 1);
}

TEST_P(RoomServerThreads, StreamsTheConnectivityTestsPacketsInItsRoomAlone) {
    for (const auto room : {CHECK_ROOM, SAMPLE_ROOM}) {
        SCOPED_TRACE(room);
        auto fan = Joined(sample, room);
        // The performers' motion, 30 packets a second each, paces the count: two seconds of the show.
        int motion = 0, packets = 0;
        for (int messages = 0; motion < 120; ++messages) {
            ASSERT_LT(messages, 10'000);
            const auto message = fan->Next();
            ASSERT_TRUE(message);
            const auto* call = std::get_if<wire::Call>(&*message);
            if (!call) continue;
            if (call->method == "SyncMotionData") ++motion;
            // Motion is counted before this line skips it, in both rooms, so the loop ends even
            // where no test packet comes.
            if (call->method != "receive") continue;
            ++packets;
            EXPECT_EQ(call->objectId, 1004u);
            EXPECT_EQ(call->sender, HOST);
        }
        // Ten is a loose lower bound for the two seconds, while in the live's room a single packet
        // would be one too many.
        if (room == CHECK_ROOM) {
            EXPECT_GE(packets, 10);
        } else {
            EXPECT_EQ(packets, 0);
        }
    }
}

TEST_P(RoomServerThreads, CutsAndRefusesConnectionsOnRequest) {
    auto fan = Joined(sample), guest = Joined(GUEST);
    // With a player id the cut closes that player's connection alone. The fan stays and is told
    // that the guest left.
    server.Control("room_cut", Json{{"player_id", GUEST}}.dump());
    EXPECT_TRUE(guest->ClosedWithin());
    EXPECT_EQ(fan->Await<wire::PlayerLeft>().playerId, GUEST);

    // Refusing starts before the cut, so there is no moment in which a cut client could get back
    // in. Without a player id the cut also reaches the fan.
    server.Control("room_refuse", R"({"refuse": true})");
    server.Control("room_cut");
    EXPECT_TRUE(fan->ClosedWithin());
    RoomWireClient refused(GetParam(), port);
    // While the server refuses, a new connection hears nothing, not even a Refused, so half a
    // second of silence is the expected result.
    EXPECT_FALSE(refused.Next(std::chrono::milliseconds(500)).has_value());

    server.Control("room_refuse", R"({"refuse": false})");
    // The checks inside Joined() do the work here; the client itself is dropped at once.
    Joined(sample);
}

TEST(RoomServerLossyThreads, ReliableMessagesCrossALossyLinkInOrder) {
    // Stands outside the fixture because lost datagrams concern ENet and not TCP. The port and the
    // player id are found in the same way as there.
    DevServer server;
    const int port = Json::parse(server.Control("set"))["room_port"];
    const std::uint32_t sample = 100 + std::stoi(server.Account()["id"]);
    // Each resend of a message waits twice as long as the one before, and the link gives up on a message lost six
    // times running. At a fifth of the datagrams lost each way, that is one message in a few hundred, so one run in
    // a few; at a twentieth, about one run in a thousand. The waits allow for a few resends on a busy machine.
    LossyRelay relay(port, 0.05, 20);
    constexpr RoomWireClient::Wait LOSSY_PATIENCE{60'000};
    // Connects to the relay and not to the server's own port, so the traffic both ways runs
    // through the lossy link.
    RoomWireClient fan(Transport::Enet, relay.Port());
    ASSERT_TRUE(fan.Connected());
    fan.Await<wire::Welcome>(LOSSY_PATIENCE);
    ASSERT_TRUE(std::holds_alternative<wire::Joined>(
        fan.Join(SAMPLE_ROOM, sample, server.RoomTicket(SAMPLE_ROOM, sample), 0, LOSSY_PATIENCE)));
    fan.Send(wire::ClockPing{12.5});
    // The server sends the client's own time back unchanged. 12.5 has an exact binary form, so it
    // can be compared for equality.
    EXPECT_EQ(fan.Await<wire::ClockPong>(LOSSY_PATIENCE).sentAt, 12.5);
    const Json order = {{"event_id", sample::OPEN_LIVE}, {"type", "FOR_EVENT"}, {"prefab_name", VOICE}};
    ASSERT_EQ(server.Call("/v1/event/instantiate", order.dump(), server.IssueTokens().access).status, 200);
    // The same loop as AwaitObject, repeated for the longer patience that a lossy link needs.
    const auto own = [&] {
        for (auto object = fan.Await<wire::Instantiate>(LOSSY_PATIENCE);;
             object = fan.Await<wire::Instantiate>(LOSSY_PATIENCE))
            if (object.modelPath == VOICE || object.modelPath.empty()) return object;
    }();

    constexpr int COUNT = 40;
    // Sent back to back, with the index as the argument, so that several are under way at once and
    // a resend could overtake or repeat another.
    for (int i = 0; i < COUNT; ++i)
        fan.Send(wire::Call{.objectId = own.objectId, .method = "Count", .target = RPCTarget::All, .arguments = {i}});
    std::vector<std::int32_t> counted;
    while (counted.size() < COUNT) {
        const auto call = fan.Await<wire::Call>(LOSSY_PATIENCE);
        if (call.method == "Count") counted.push_back(*call.arguments.at(0).Get<std::int32_t>());
        // An empty name means that no call came in time. `counted` then stays short, and the
        // comparison below reports what is missing.
        if (call.method.empty()) break;
    }
    std::vector<std::int32_t> expected(COUNT);
    std::iota(expected.begin(), expected.end(), 0);
    // Comparing with 0 to 39 in order catches a lost, a repeated and a swapped call alike.
    EXPECT_EQ(counted, expected);
    // Makes sure that the link did lose something, as otherwise the order would prove nothing
    // about resends.
    EXPECT_GT(relay.Dropped(), 0);
}

/// The next call to `method` of the interaction receiver that reaches `client`.
wire::Call AwaitInteraction(RoomWireClient& client, const std::string& method) {
    // Goes by the method's name alone and drops the calls it passes over, so calls have to be
    // awaited in the order in which the room sends them.
    for (auto call = client.Await<wire::Call>();; call = client.Await<wire::Call>())
        if (call.method == method) return call;
}

TEST_P(RoomServerThreads, RelaysTheAudiencesSendsToEveryoneInTheRoomAndPullsTheOperatorsLevers) {
    // Paused because AwaitInteraction cannot tell a scripted fan's comment from the one posted
    // below.
    server.Control("room_fans", R"({"paused": true})");
    auto fan = Joined(sample), guest = Joined(GUEST);
    // The body is a copy, and setting the key turns an empty one into an object, so a call without
    // fields of its own can pass {}.
    const auto post = [&](const char* path, Json body) {
        body["event_id"] = sample::OPEN_LIVE;
        const auto reply = server.Call(path, body.dump(), token);
        EXPECT_EQ(reply.status, 200) << path << reply.body;
        return Json::parse(reply.body);
    };
    // Writes strings and integers as text, so that one matcher can compare a mixed list; an
    // argument of another type becomes "?".
    const auto texts = [](const wire::Call& call) {
        std::vector<std::string> got;
        for (const auto& argument : call.arguments)
            got.push_back(argument.Get<std::string>()    ? *argument.Get<std::string>()
                          : argument.Get<std::int32_t>() ? std::to_string(*argument.Get<std::int32_t>())
                                                         : "?");
        return got;
    };
    const std::string nickname = sample::NICKNAME, id = sample::SELVIK_ID;

    post("/v1/interaction/create_comment", {{"body", "こんにちは"}});
    // The comment goes to its author as well, who sees it through the room like everyone else.
    for (auto* client : {fan.get(), guest.get()}) {
        const auto relayed = AwaitInteraction(*client, "ReceiveComment");
        EXPECT_EQ(relayed.objectId, 1010);
        EXPECT_EQ(relayed.sender, 0) << "from the room itself";
        EXPECT_THAT(texts(relayed), ElementsAre("こんにちは", nickname, id));
    }
    post("/v1/interaction/create_stamp", {{"stamp_code", 3}});
    EXPECT_THAT(texts(AwaitInteraction(*guest, "ReceiveStamp")), ElementsAre("3", nickname, id));

    // The relayed number is the new total and not the quantity sent: with 10 hearts before, 37
    // more give "47". That is why the total is read first.
    const std::int64_t before = post("/v1/event/enter", {})["heart"];
    post("/v1/interaction/create_heart", {{"quantity", 37}});
    EXPECT_THAT(texts(AwaitInteraction(*guest, "ReceiveHeart")), ElementsAre(std::to_string(before + 37)));

    post("/v1/interaction/create_gift_comment", {{"body", "応援してます"}, {"price", 100}, {"token", "gift-1"}});
    const auto gift = AwaitInteraction(*guest, "ReceiveGiftComment");
    // The fourth argument is left open; the others are the text, the price, the nickname and the
    // id.
    EXPECT_THAT(texts(gift), ElementsAre("応援してます", "100", nickname, testing::_, id));
    const auto ranking = AwaitInteraction(*guest, "ReceiveGiftCommentRanking");
    ASSERT_EQ(ranking.arguments.size(), 2);
    const auto* ids = ranking.arguments[1].Get<std::vector<std::string>>();
    ASSERT_TRUE(ids);
    EXPECT_THAT(*ids, testing::Contains(id));
    // The ranking comes as two lists of equal length, with the ids in the second.
    EXPECT_EQ(ranking.arguments[0].Get<std::vector<std::string>>()->size(), ids->size());
    // A resend of the same gift is neither charged nor relayed again.
    post("/v1/interaction/create_gift_comment", {{"body", "応援してます"}, {"price", 100}, {"token", "gift-1"}});
    post("/v1/interaction/create_comment", {{"body", "あとから"}});
    // The later comment serves as the marker: a gift relayed a second time would arrive before it.
    for (auto call = guest->Await<wire::Call>(); call.method != "ReceiveComment"; call = guest->Await<wire::Call>())
        EXPECT_NE(call.method, "ReceiveGiftComment");

    post("/v1/event/set_audience_params", {{"type", "FOR_EVENT"}, {"penlight", 3}});
    const auto weights = AwaitInteraction(*guest, "recvPenlightParam");
    EXPECT_EQ(weights.objectId, 1003);
    EXPECT_EQ(weights.marker, RpcMarker::Operatable);
    ASSERT_TRUE(weights.arguments[0].Get<std::vector<std::int32_t>>());
    EXPECT_EQ(weights.arguments[0].Get<std::vector<std::int32_t>>()->size(), 5);
    // What is relayed is five weights and not the fan's own choice. Penlight 3 raises the weight
    // at index 2, so the choices count from one.
    EXPECT_GT(weights.arguments[0].Get<std::vector<std::int32_t>>()->at(2), 0);

    server.Control("room_params", R"({"room_id": 111, "parameters": {"iil": 2, "ifm": "休憩中です", "dm": true}})");
    const auto changed = guest->Await<wire::RoomParametersChanged>();
    // Only the changed parameters are sent, and the JSON types survive: a number, a text and a
    // flag.
    EXPECT_EQ(changed.changes, (RoomParameters{{"iil", 2}, {"ifm", "休憩中です"}, {"dm", true}}));
    // Admits one more guest while the room runs, to see what a player gets who was not there for
    // the change.
    server.Control("set", Json{{"room_guests", {GUEST, GUEST + 1}}}.dump());
    auto late = Connect();
    const auto joined =
        std::get<wire::Joined>(late->Join(SAMPLE_ROOM, GUEST + 1, server.RoomTicket(SAMPLE_ROOM, GUEST + 1)));
    // The change is kept with the room and not just announced, so it is part of the Joined answer.
    EXPECT_EQ(joined.room.Parameter.at("iil"), RoomValue(2));
    EXPECT_THROW(server.Control("room_params", R"({"parameters": {"iil": [1]}})"), std::runtime_error);

    // The scripted fans of the slot join in.
    server.Control("room_fans", R"({"paused": false, "comments_per_second": 20})");
    const auto scripted = AwaitInteraction(*guest, "ReceiveComment");
    // The third text is the sender's id, and a scripted fan's begins with "fan-", which tells it
    // from the sample fan's comments.
    EXPECT_THAT(texts(scripted)[2], testing::StartsWith("fan-"));
}

// Runs every TEST_P above once per transport. The lambda ends the test's name in Tcp or Enet, as
// in Transports/RoomServerThreads.StreamsTheShowToTheAudience/Tcp, where GoogleTest would
// otherwise put an index.
INSTANTIATE_TEST_SUITE_P(Transports, RoomServerThreads, testing::Values(Transport::Tcp, Transport::Enet),
                         [](const auto& info) { return info.param == Transport::Tcp ? "Tcp" : "Enet"; });

}  // namespace
}  // namespace selvik
