/*
 * Drives the room client against an in-memory server and checks what the rest of the program gets
 * to see. A test sends wire messages from the server, steps frames so that the client handles
 * them, and compares the callbacks that Recorder wrote into the shared list `events`. Sound is the
 * exception and arrives without a frame. The Room fixture resets the global network state around
 * each test, and RoomActions builds on it with a joined room and a synchronised clock.
 */
#include "platform/room/internal/room_client.h"

#include <gmock/gmock.h>

#include "platform/base/clock.h"
#include "platform/registry.h"
#include "platform/room/internal/sound_route.h"
#include "platform/room/remote_calls.h"
#include "platform/room/sync_action.h"
#include "platform/room/sync_time_manager.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/search.h"
#include "platform/scene/template.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/memory_room.h"

namespace selvik {
namespace {

using namespace testing;

// Shared by the recorders of a test, so it also shows the order between objects. The fixture
// empties it before each test.
std::vector<std::string> events;

std::string Keys(const std::vector<std::string>& keys) {
    std::string text;
    // Puts a comma before every key but the first, so that aj and at give "aj,at".
    for (const auto& key : keys) text += (text.empty() ? "" : ",") + key;
    return text;
}

/// Writes down every callback, as "name argument".
class Recorder : public ZrkBehaviour {
public:
    // Tells the recorders apart in `events`. The fixture's own one keeps "r".
    std::string name = "r";

private:
    void Note(const std::string& text) { events.push_back(name + " " + text); }
    void OnConnectServer() override { Note("connected"); }
    void OnError(ConnectErrorCode code) override { Note("error " + NameOf(code)); }
    void OnDisconnectedFromServer() override { Note("disconnected"); }
    void OnJoinedRoom() override { Note("joined"); }
    void OnJoinRoomFailed(RoomErrorCode code) override { Note("join failed " + NameOf(code)); }
    void OnLeftRoom() override { Note("left"); }
    void OnOtherJoinRoom(const ZrkNetworkPlayer& player) override { Note("came " + std::to_string(player.Id)); }
    void OnOtherLeaveRoom(const ZrkNetworkPlayer& player) override { Note("went " + std::to_string(player.Id)); }
    void OnPlayerParameterChanged(const ZrkNetworkPlayer& player, const std::vector<std::string>& keys) override {
        Note("player " + std::to_string(player.Id) + " " + Keys(keys));
    }
    void OnRoomParameterChanged(const std::vector<std::string>& keys) override { Note("room " + Keys(keys)); }
    // Reads the id through the identity, so the note also proves that the identity was in place
    // before this callback.
    void OnInstantiate() override { Note("made " + std::to_string(Identity()->CustomId())); }
};

/// Makes empty objects, and remembers what it was asked.
class Pool : public IZrkObjectPool {
public:
    SceneObject* Instantiate(InstantiateType, const std::string& modelPath, Vec3, Quat) override {
        // Plays a model the pool does not have. It is not counted in `made`.
        if (modelPath == "missing") return nullptr;
        auto& root = SceneObject::Create(modelPath);
        // The pool adds no identity of its own; the tests find one on the object afterwards, under
        // the id that the server sent.
        root.AddComponent<Recorder>().name = modelPath;
        auto& hidden = SceneObject::Create("hidden", &root);
        // Being inactive, this child hears of its own making but gets none of the ordinary room
        // callbacks.
        hidden.SetActive(false);
        hidden.AddComponent<Recorder>().name = modelPath + "/hidden";
        ++made;
        return &root;
    }
    void Destroy(SceneObject& object) override {
        ++destroyed;
        object.Destroy();
    }
    int made = 0;
    int destroyed = 0;
};

// Connect and Join bring the client to the state a test starts from. Both step frames until the
// client has caught up, so a test must call Connect before Join and can send messages right after
// them.
class Room : public Test {
protected:
    Room() {
        // Taking the clock over moves it on to a whole second, which must not eat into a time-out.
        StepFrames(1);
        events.clear();
        SceneObject::Create("recorder").AddComponent<Recorder>();
        // A player counts as an operator here if its parameters contain "op", whatever the value.
        ZrkNetworkCore::SetOperatorTest([](const RoomParameters& parameters) { return parameters.contains("op"); });
        ZrkNetworkCore::SetAudienceTemplates({"mine", "theirs"});
    }
    ~Room() override {
        // Disconnecting comes first, while a pool that is still set can take its objects back. The
        // settings are global and would otherwise leak into the next test.
        ZrkNetwork::DisconnectServer();
        ZrkNetworkCore::SetObjectPool(nullptr);
        ZrkNetworkCore::SetOperatorTest(nullptr);
        ZrkNetworkCore::SetAudienceTemplates({});
    }

    void Connect() {
        ZrkNetwork::ConnectServer(Zrk::ZrkConnectionType::TCP, "memory", 1, 1000);
        // A failed ASSERT in a helper leaves only the helper. The test itself goes on, with the
        // failure recorded.
        ASSERT_TRUE(StepUntil(ZrkNetworkCore::IsConnected));
    }
    void Join(std::uint32_t self, const std::vector<std::uint32_t>& present = {}) {
        ZrkNetwork::JoinRoom(42, {.m_playerId = self, .m_parameters = {{"rl", std::int32_t{1}}}});
        // The players are sent before the Joined message, which is how the client learns who was
        // there already.
        StepFrames(1);
        // Operators, unless a test says otherwise.
        for (const auto id : present) server.Send(wire::PlayerJoined{{.Id = id, .Parameters = {{"op", true}}}});
        server.Send(wire::Joined{.room = {.Id = 42}, .playerId = self});
        // The room appears only once the client has handled the Joined message in a frame.
        ASSERT_TRUE(StepUntil([] { return ZrkNetworkCore::Room() != nullptr; }));
    }

    MemoryRoom server;
};

TEST_F(Room, ReportsThePlayersAlreadyThereBeforeTheJoin) {
    Connect();
    Join(1, {5, 6});
    EXPECT_THAT(events, ElementsAre("r connected", "r came 5", "r came 6", "r joined"));
    EXPECT_THAT(ZrkNetworkCore::Players(),
                ElementsAre(testing::Field(&ZrkNetworkPlayer::Id, 5), testing::Field(&ZrkNetworkPlayer::Id, 6)));
    EXPECT_EQ(ZrkNetworkCore::LocalPlayerId(), 1u);
    const auto joins = server.SentOf<wire::Join>();
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0].roomId, 42u);
    EXPECT_EQ(joins[0].settings.m_playerId, 1u);

    server.Send(wire::PlayerLeft{5});
    // This player comes without the "op" parameter and is reported all the same.
    server.Send(wire::PlayerJoined{{.Id = 7}});
    StepFrames(1);
    EXPECT_THAT(events, ElementsAre(_, _, _, _, "r went 5", "r came 7"));
}

// Each case gives the steps and the exact callbacks expected from them. A failed connect ends with
// "disconnected", while a failed join leaves an existing connection open and reports nothing more.
TEST_F(Room, ReportsFailedConnectsAndJoins) {
    struct Case {
        const char* name;
        std::function<void(MemoryRoom&)> act;
        std::vector<std::string> expected;
    };
    // The last argument is the time-out in milliseconds: nothing answers within 500, so stepping
    // 0.6 seconds is enough to see it.
    const auto connect = [] { ZrkNetwork::ConnectServer(Zrk::ZrkConnectionType::TQD, "memory", 1, 500); };
    const auto join = [] { ZrkNetwork::JoinRoom(42, {.m_playerId = 1}); };
    const std::vector<Case> cases = {
        {"no answer",
         [&](MemoryRoom& server) {
             server.answerHello = false;
             connect();
             StepSeconds(0.6);
         },
         {"r error Timeout", "r disconnected"}},
        {"another version",
         [&](MemoryRoom& server) {
             server.welcomeVersion = 99;
             connect();
             StepFrames(2);
         },
         {"r error ProtocolError", "r disconnected"}},
        {"refused",
         [&](MemoryRoom& server) {
             server.answerHello = false;
             connect();
             server.Close(ConnectErrorCode::Unreachable);
             StepFrames(2);
         },
         {"r error Unreachable", "r disconnected"}},
        {"join without a connection",
         [&](MemoryRoom&) {
             join();
             StepFrames(1);
         },
         {"r join failed FAILURE"}},
        {"join refused",
         [&](MemoryRoom& server) {
             connect();
             ASSERT_TRUE(StepUntil(ZrkNetworkCore::IsConnected));
             join();
             server.Send(wire::JoinRefused{RoomErrorCode::ROOM_NOT_FOUND});
             StepFrames(1);
         },
         {"r connected", "r join failed ROOM_NOT_FOUND"}},
        {"join that cannot be sent",
         [&](MemoryRoom&) {
             connect();
             ASSERT_TRUE(StepUntil(ZrkNetworkCore::IsConnected));
             // The text is one byte longer than a RoomValue may carry. The join has to fail by
             // callback instead of waiting for an answer that cannot come.
             ZrkNetwork::JoinRoom(42, {.m_parameters = {{"x", std::string(RoomValue::MAX_TEXT_BYTES + 1, 'x')}}});
             StepFrames(1);
         },
         {"r connected", "r join failed FAILURE"}},
        {"join unanswered",
         [&](MemoryRoom&) {
             connect();
             ASSERT_TRUE(StepUntil(ZrkNetworkCore::IsConnected));
             join();
             StepSeconds(9.9);
             // Marks the moment in the list itself: the failure must come after it, so the limit
             // lies between 9.9 and 10.1 seconds.
             events.push_back("9.9 s");
             StepSeconds(0.2);
         },
         {"r connected", "9.9 s", "r join failed FAILURE"}},
    };
    for (const auto& each : cases) {
        // Hides the fixture's server, so that settings such as `answerHello` do not carry over
        // from one case to the next.
        MemoryRoom server;
        events.clear();
        each.act(server);
        EXPECT_EQ(events, each.expected) << each.name;
        EXPECT_EQ(ZrkNetworkCore::Room(), nullptr) << each.name;
        // Comes after the comparison, because a disconnect adds callbacks of its own where the
        // case left a connection open.
        ZrkNetwork::DisconnectServer();
    }
}

TEST_F(Room, LosingTheLinkLeavesTheRoomAndDestroysItsObjects) {
    Pool pool;
    ZrkNetworkCore::SetObjectPool(&pool);
    // The second round uses the same object id again. An identity left over from the first would
    // block it, and `made` would stay at 1.
    for (int round = 0; round < 2; ++round) {
        events.clear();
        Connect();
        Join(1, {5});
        server.Send(wire::Instantiate{.objectId = 30, .owner = 5, .modelPath = "avatar"});
        StepFrames(1);
        ASSERT_NE(ZrkNetworkCore::FindIdentity(30), nullptr);
        server.Close();
        StepFrames(1);
        // On the way out the room is left before the link is reported lost, and the avatar still
        // hears of it before it is destroyed. Its hidden child heard only of its making.
        EXPECT_THAT(events, ElementsAre("r connected", "r came 5", "r joined", "avatar made 30",
                                        "avatar/hidden made 30", "r left", "avatar left", "r disconnected"));
        EXPECT_TRUE(ZrkNetworkCore::Players().empty());
        EXPECT_FALSE(ZrkNetworkCore::IsConnected());
        EXPECT_EQ(pool.destroyed, round + 1);
        StepFrames(1);
        EXPECT_EQ(ZrkNetworkCore::FindIdentity(30), nullptr);
    }
    EXPECT_EQ(pool.made, 2);
}

TEST_F(Room, ADeliberateDisconnectReportsAtOnceAndDropsWhatWaits) {
    Connect();
    Join(1);
    // No frame is stepped after this, so the message is still waiting when the disconnect comes.
    // Player 9 must not turn up later.
    server.Send(wire::PlayerJoined{{.Id = 9}});
    events.clear();
    ZrkNetwork::DisconnectServer();
    EXPECT_THAT(events, ElementsAre("r left", "r disconnected"));
    StepFrames(2);
    EXPECT_THAT(events, ElementsAre("r left", "r disconnected"));
    // A second disconnect finds nothing to end and stays silent.
    ZrkNetwork::DisconnectServer();
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(Room, CallbacksSkipInactiveAndDisabledBehavioursAndKeepCreationOrder) {
    auto& first = SceneObject::Create("first").AddComponent<Recorder>();
    first.name = "first";
    auto& off = SceneObject::Create("off").AddComponent<Recorder>();
    off.name = "off";
    off.SetEnabled(false);
    auto& hidden = SceneObject::Create("hidden");
    hidden.AddComponent<Recorder>().name = "hidden";
    hidden.SetActive(false);
    Connect();
    // The fixture's recorder was created before these three, hence "r" comes first. The disabled
    // one and the inactive one are passed over.
    EXPECT_THAT(events, ElementsAre("r connected", "first connected"));
}

TEST_F(Room, MadeObjectsCarryTheirIdentity) {
    Pool pool;
    ZrkNetworkCore::SetObjectPool(&pool);
    Connect();
    Join(1);
    server.Send(wire::Instantiate{.objectId = 31, .owner = 1, .modelPath = "mine", .data = {"x"}});
    server.Send(wire::Instantiate{.objectId = 32, .owner = 2, .modelPath = "theirs"});
    server.Send(wire::Instantiate{.objectId = 33, .modelPath = "missing"});
    // Repeats an id that is in use. The object that exists keeps it and the pool is not asked
    // again.
    server.Send(wire::Instantiate{.objectId = 31, .owner = 1, .modelPath = "mine"});
    // Paths that climb out with "..", start at the root or are empty must be turned away before
    // they reach the pool.
    for (const char* path : {"../mine", "/etc/mine", "a/../../mine", ""})
        server.Send(wire::Instantiate{.objectId = 34, .modelPath = path});
    StepFrames(1);
    auto* mine = ZrkNetworkCore::FindIdentity(31);
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->IsMine());
    EXPECT_EQ(mine->InstantiationData(), std::vector<RoomValue>{"x"});
    EXPECT_FALSE(ZrkNetworkCore::FindIdentity(32)->IsMine());
    EXPECT_EQ(ZrkNetworkCore::FindIdentity(33), nullptr);
    // Of the eight messages above only the first two made an object.
    EXPECT_EQ(pool.made, 2);

    server.Send(wire::Destroy{32});
    StepFrames(1);
    EXPECT_EQ(pool.destroyed, 1);
    EXPECT_EQ(ZrkNetworkCore::FindIdentity(32), nullptr);

    // Leaving hands the rest back to the pool, which must not have gone before.
    ZrkNetwork::DisconnectServer();
    // The pool is a local of this test and is gone before the fixture's destructor runs, so the
    // objects go back here and the pointer is cleared at once.
    EXPECT_EQ(pool.destroyed, 2);
    ZrkNetworkCore::SetObjectPool(nullptr);
}

TEST_F(Room, WithoutAPoolObjectsComeFromBuiltInTemplates) {
    // The registry outlives a single test, so the platform is registered only if nothing has done
    // so yet.
    if (!ComponentRegistry::Find("ZrkIdentity")) RegisterPlatform();
    AssetStore::BuiltIn().Mount(FilesInMemory({{"RoomTest/Thing.yaml", "ZrkIdentity: {customId: 500}\n"}}));
    // A copy made by the scene keeps the id of its template.
    auto& placed = AssetStore::BuiltIn().Load<Template>("RoomTest/Thing")->Instantiate();
    // The qualified call picks the Owner of Component, which is the scene object.
    EXPECT_EQ(&ZrkNetworkCore::FindIdentity(500)->Component::Owner(), &placed);
    Connect();
    Join(1);
    server.Send(wire::Instantiate{.objectId = 30, .modelPath = "RoomTest/Thing", .position = {1, 2, 3}});
    server.Send(wire::Instantiate{.objectId = 31, .modelPath = "RoomTest/Missing"});
    StepFrames(1);
    auto* made = ZrkNetworkCore::FindIdentity(30);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Component::Owner().transform.Position(), Vec3(1, 2, 3));
    // The made object took the id 30 from the message in place of the template's 500, so the
    // placed copy is still the one found under 500.
    EXPECT_EQ(ZrkNetworkCore::FindIdentity(500)->CustomId(), 500u);
    EXPECT_EQ(ZrkNetworkCore::FindIdentity(31), nullptr);
    ZrkNetwork::DisconnectServer();
    EXPECT_TRUE(made->Component::Owner().IsBeingDestroyed());
    // Only what the room made goes with the connection; what the scene placed stays.
    EXPECT_FALSE(placed.IsBeingDestroyed());
}

TEST_F(Room, TheConnectionGoesWithItsManager) {
    ZrkNetworkCore::CreateZrkManager(false);
    // The second call must not add another manager: destroying one below leaves none.
    ZrkNetworkCore::CreateZrkManager(false);
    EXPECT_TRUE(ZrkNetworkCore::HasManager());
    Connect();
    auto* manager = FindComponent<ZrkManager>();
    ASSERT_NE(manager, nullptr);
    events.clear();
    manager->Owner().Destroy();
    StepFrames(1);
    EXPECT_FALSE(ZrkNetworkCore::HasManager());
    EXPECT_FALSE(ZrkNetworkCore::IsConnected());
    // No room was joined, so there is no "left" before it.
    EXPECT_THAT(events, ElementsAre("r disconnected"));
}

TEST_F(Room, KeepsParametersAndReportsTheirChanges) {
    Connect();
    Join(1, {5});
    events.clear();
    ZrkNetworkCore::SetPlayerParameters({{"ap", std::vector<std::int32_t>{3}}});
    // Setting a parameter sends it but reports nothing yet. The callback comes when the server
    // sends the change back, further down.
    EXPECT_TRUE(events.empty());
    server.Send(wire::PlayerParametersChanged{.playerId = 5, .changes = {{"aj", "a"}, {"at", "b"}}});
    server.Send(wire::PlayerParametersChanged{.playerId = 1, .changes = {{"ap", std::vector<std::int32_t>{3}}}});
    server.Send(wire::RoomParametersChanged{{{"dm", true}}});
    StepFrames(1);
    // The order between player and room changes is left open on purpose, but the keys of one
    // change are reported together.
    EXPECT_THAT(events, UnorderedElementsAre("r player 1 ap", "r player 5 aj,at", "r room dm"));
    EXPECT_EQ(ZrkNetworkCore::FindPlayer(5)->Parameters.at("at"), RoomValue("b"));
    // A change adds to the parameters the player has: "rl" from the join is still there after "ap"
    // arrived.
    EXPECT_EQ(ZrkNetworkCore::FindPlayer(1)->Parameters.at("rl"), RoomValue(std::int32_t{1}));
    EXPECT_EQ(ZrkNetworkCore::Room()->Parameter.at("dm"), RoomValue(true));
    ASSERT_EQ(server.SentOf<wire::SetPlayerParameters>().size(), 1u);
}

/// Takes the calls of one object.
class Handlers : public Component {
public:
    void Wave(std::int32_t count, const std::string& text) {
        // Looks upwards, so a handler on a child finds the identity of the object that the call
        // was addressed to.
        auto& identity = *Owner().GetComponentInParent<ZrkIdentity>();
        calls.push_back(Owner().Name() + " wave " + std::to_string(count) + " " + text + " at " +
                        std::to_string(identity.GetReceiveOption(ReceiveOption::TIME)) + " from " +
                        std::to_string(identity.GetReceiveOption(ReceiveOption::SENDER)));
    }
    // Taking a RoomValue as it is lets this handler accept an argument of whatever kind.
    void Any(const RoomValue& value) {
        calls.push_back(Owner().Name() + " any " + std::to_string(int(value.GetKind())));
    }
    void Fail() { throw std::runtime_error("handler failed"); }
    void Plain() { calls.push_back(Owner().Name() + " plain"); }

    static inline std::vector<std::string> calls;
};

TEST_F(Room, CallsReachTheHandlersThatMatchExactly) {
    RemoteCalls::Add<&Handlers::Wave>("Wave", RpcMarker::Operatable);
    RemoteCalls::Add<&Handlers::Any>("Any", RpcMarker::Operatable);
    // Three handlers share the name "Go". The one that throws must not keep the next from running,
    // and the one registered twice must still run once per object.
    RemoteCalls::Add<&Handlers::Fail>("Go", RpcMarker::Plain);
    RemoteCalls::Add<&Handlers::Plain>("Go", RpcMarker::Plain);
    RemoteCalls::Add<&Handlers::Plain>("Go", RpcMarker::Plain);
    auto& root = SceneObject::Create("root");
    auto& identity = root.AddComponent<ZrkIdentity>();
    identity.SetCustomId(77);
    // Unlike room callbacks, calls also reach disabled components and inactive objects, so both
    // handlers are expected in the list.
    root.AddComponent<Handlers>().SetEnabled(false);
    auto& child = SceneObject::Create("child", &root);
    child.AddComponent<Handlers>();
    child.SetActive(false);
    // A room object of its own below it takes only its own calls.
    auto& inner = SceneObject::Create("inner", &root);
    inner.AddComponent<ZrkIdentity>().SetCustomId(78);
    inner.AddComponent<Handlers>();
    Connect();
    Join(1, {5});

    const auto call = [&](std::string method, RpcMarker marker, std::vector<RoomValue> arguments) {
        server.Send(wire::Call{.objectId = 77,
                               .method = std::move(method),
                               .marker = marker,
                               .arguments = std::move(arguments),
                               .time = 1234,
                               .sender = 5});
    };
    LogCapture log;
    // Of the four calls to Wave only this one matches. The others differ in the marker, in the
    // sign of the integer type, or in the number of arguments, and none is converted to fit.
    call("Wave", RpcMarker::Operatable, {std::int32_t{2}, "hi"});
    call("Wave", RpcMarker::Plain, {std::int32_t{2}, "hi"});
    call("Wave", RpcMarker::Operatable, {std::uint32_t{2}, "hi"});
    call("Wave", RpcMarker::Operatable, {std::int32_t{2}});
    call("Any", RpcMarker::Operatable, {Vec3{}});
    call("Go", RpcMarker::Plain, {});
    // No identity has the id 99, so this call goes nowhere.
    server.Send(wire::Call{.objectId = 99, .method = "Go"});
    StepFrames(1);
    EXPECT_THAT(Handlers::calls, ElementsAre("root wave 2 hi at 1234 from 5", "child wave 2 hi at 1234 from 5",
                                             "root any 7", "child any 7", "root plain", "child plain"));
    EXPECT_THAT(log.Lines(), Contains(HasSubstr("handler failed")));
    // Time and sender are set only while a call is being handled, and read 0 afterwards.
    EXPECT_EQ(identity.GetReceiveOption(ReceiveOption::TIME), 0u);
}

TEST_F(Room, TheFirstIdentityWithAnIdWinsWhileItLives) {
    auto& first = SceneObject::Create("first");
    first.AddComponent<ZrkIdentity>().SetCustomId(5);
    auto& second = SceneObject::Create("second");
    auto& secondIdentity = second.AddComponent<ZrkIdentity>();
    secondIdentity.SetCustomId(5);
    EXPECT_EQ(&ZrkNetworkCore::FindIdentity(5)->Component::Owner(), &first);
    first.Destroy();
    // The second identity with the id 5 was passed over, not forgotten, so it takes the place as
    // soon as the first object is destroyed.
    EXPECT_EQ(ZrkNetworkCore::FindIdentity(5), &secondIdentity);
    secondIdentity.SetCustomId(6);
    // Changing an id must also free the old one.
    EXPECT_EQ(ZrkNetworkCore::FindIdentity(5), nullptr);
    EXPECT_EQ(ZrkNetworkCore::FindIdentity(6), &secondIdentity);
}

// A ping that took less time there and back gives a better estimate of the server's clock, so the
// client keeps the quickest reply and ignores slower ones.
TEST_F(Room, TheClockFollowsTheReplyWithTheShortestRoundTrip) {
    SyncTimeManager::Initialize(false);
    Connect();
    EXPECT_FALSE(SyncTimeManager::IsSync());
    EXPECT_EQ(SoundRoute::SharedClockNow(), 0);
    // Answers a ping as a server whose clock is `ahead` seconds ahead would, were the way there and back equally
    // long.
    const auto answer = [&](std::size_t ping, double ahead) {
        const double sentAt = server.SentOf<wire::ClockPing>().at(ping).sentAt;
        // Sent at 10.0 and answered at 10.3 with the server 1010 ahead, this gives 10.15 + 1010 =
        // 1020.15, sent as 1020150 milliseconds. That rounding is why the checks below allow
        // 0.002.
        const double serverNow = (sentAt + Clock::RealTime()) / 2 + ahead;
        server.Send(wire::ClockPong{sentAt, static_cast<std::uint64_t>(std::llround(serverNow * 1000))});
        StepFrames(1);
    };
    StepSeconds(0.3);
    answer(0, 1010);
    EXPECT_TRUE(SyncTimeManager::IsSync());
    EXPECT_NEAR(SyncTimeManager::Now() - Clock::RealTime(), 1010, 0.002);
    // A quicker reply is the better one; a slower one after it changes nothing.
    answer(1, 1000);
    StepSeconds(0.5);
    // This ping waited through the half second stepped above. Its offset of 1020 must therefore
    // lose to the 1000 already known.
    answer(2, 1020);
    EXPECT_NEAR(SyncTimeManager::Now() - Clock::RealTime(), 1000, 0.002);
    EXPECT_NEAR(SoundRoute::SharedClockNow(), SyncTimeManager::Now(), 0.001);
    // As long as it is not the host, a client plays PLAY_DELAY behind the shared clock. The host,
    // below, plays without that delay.
    EXPECT_NEAR(SyncTimeManager::GetSyncPlayTime(false), SyncTimeManager::Now() - SyncTimeManager::PLAY_DELAY, 1e-6);
    SyncTimeManager::SetHostClient(true);
    EXPECT_NEAR(SyncTimeManager::GetSyncPlayTime(true), SyncTimeManager::Now(), 1e-6);
    EXPECT_NEAR(SyncTimeManager::GetAllowLag(), SyncTimeManager::Now() - SyncTimeManager::ALLOWED_LAG, 1e-6);
    EXPECT_TRUE(ZrkNetworkCore::RoundTripMilliseconds().has_value());
}

TEST_F(Room, SoundGoesPastTheFrameLoop) {
    std::vector<std::uint32_t> heard;
    SoundRoute::SetReceiver([&](const wire::Sound& sound) { heard.push_back(sound.sequence); });
    // There is no connection yet, so this sound is dropped and not kept for later: only sequence 2
    // is found at the server.
    SoundRoute::Send({.sequence = 1});
    Connect();
    Join(1);
    server.Send(wire::Sound{.sequence = 7});
    // No frame was stepped since the server sent it, so the receiver was called directly.
    EXPECT_THAT(heard, ElementsAre(7));
    SoundRoute::Send({.sequence = 2});
    // The receiver holds `heard` by reference and must be taken away before this test ends.
    SoundRoute::SetReceiver({});
    server.Send(wire::Sound{.sequence = 8});
    EXPECT_THAT(heard, ElementsAre(7));
    const auto sent = server.SentOf<wire::Sound>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].sequence, 2u);
}

/// Writes down what the framework asks of it.
class Action : public SyncAction {
public:
    void StartAction() override { log.push_back("start"); }
    void DoAction(float current, const std::vector<RoomValue>&) override {
        // Logs the time in tenths of a second, rounded: 0.23 becomes "do 2" and 5.04 becomes "do
        // 50".
        log.push_back("do " + std::to_string(static_cast<int>(std::lround(current * 10))));
    }
    void PauseAction() override { log.push_back("pause"); }
    void StopAction() override {
        log.push_back("stop");
        // The one override here that also calls its base.
        SyncAction::StopAction();
    }
    std::vector<std::string> log;
};

// Sets the shared clock to about 1000 seconds and makes this client the host, so commands are
// timed against the clock itself with no play delay in between.
class RoomActions : public Room {
protected:
    RoomActions() {
        SyncTimeManager::Initialize(false);
        SyncTimeManager::SetHostClient(true);
        Connect();
        Join(1);
        // Answers the newest ping, the one with the shortest round trip so far.
        const auto ping = server.SentOf<wire::ClockPing>().back();
        server.Send(wire::ClockPong{ping.sentAt, 1'000'000});
        StepFrames(1);
    }
    /// Milliseconds on the shared clock, `seconds` from now.
    static std::uint64_t At(double seconds) {
        return static_cast<std::uint64_t>(std::llround((SyncTimeManager::Now() + seconds) * 1000));
    }
    std::shared_ptr<Action> Register(SyncActionType type, float period) {
        auto action = std::make_shared<Action>();
        action->ActionType = type;
        action->ActionPeriod = period;
        // The tests reach an action registered as Facial with commands of kind 1.
        control.RegisterActions(CommandType::Facial, action);
        return action;
    }

    // Made after the Room part of the fixture but before the constructor body connects, so the
    // control is already in the scene when the join happens.
    SyncActionBehaviour& control = SceneObject::Create("control").AddComponent<SyncActionBehaviour>();
};

TEST_F(RoomActions, RunUntilTheirPeriodAndStopAtTheEnd) {
    const auto action = Register(SyncActionType::STOP_AT_END, 0.25f);
    // A command in the future waits.
    server.Send(wire::ActionCommand{.kind = 1, .commandTime = At(0.1)});
    StepSeconds(0.05);
    EXPECT_TRUE(action->log.empty());
    // The run starts at 0.1 and lasts 0.25 seconds, so it is over at about 0.35, well before the
    // 0.45 reached here.
    StepSeconds(0.4);
    EXPECT_EQ(action->log.front(), "start");
    EXPECT_THAT(action->log, Contains("do 2"));
    EXPECT_EQ(action->log.back(), "pause");
    EXPECT_FALSE(action->IsRunning());
    const auto ended = action->log.size();
    StepSeconds(0.2);
    // After the pause the log stops growing, so an ended action is not called again in later
    // frames.
    EXPECT_EQ(action->log.size(), ended);

    // A new command begins a new run; a stop ends it.
    server.Send(wire::ActionCommand{.kind = 1, .commandTime = At(0)});
    StepFrames(2);
    EXPECT_EQ(action->log[ended], "start");
    EXPECT_TRUE(action->IsRunning());
    server.Send(wire::ActionStop{1});
    StepFrames(1);
    EXPECT_EQ(action->log.back(), "stop");
    EXPECT_FALSE(action->IsRunning());
    const auto stopped = action->log.size();
    StepFrames(3);
    EXPECT_EQ(action->log.size(), stopped);

    // A stop also reaches an action whose run ended by itself, which may still hold what that run left.
    server.Send(wire::ActionStop{1});
    StepFrames(1);
    // Exactly one more entry: the action hears the stop although nothing was running.
    EXPECT_EQ(action->log.size(), stopped + 1);
    EXPECT_EQ(action->log.back(), "stop");
}

TEST_F(RoomActions, ALateControlGetsTheLastCommandWithItsElapsedTime) {
    server.Send(wire::ActionCommand{.kind = 1, .commandTime = At(-5)});
    // A command of another kind must not take the place of the one kept for kind 1.
    server.Send(wire::ActionCommand{.kind = 2, .commandTime = At(-5)});
    StepFrames(1);
    // Nothing was registered when the commands came, so the control has to keep the last one. The
    // period of 99 is long enough that five elapsed seconds do not end the run.
    const auto action = Register(SyncActionType::STOP_AT_END, 99);
    StepFrames(1);
    ASSERT_GE(action->log.size(), 2u);
    EXPECT_EQ(action->log[0], "start");
    // The command is five seconds old, so the action joins in at 5.0 and not at 0. The frames
    // stepped in between may push the rounding to 51.
    EXPECT_THAT(action->log[1], AnyOf("do 50", "do 51"));
    EXPECT_TRUE(action->IsRunning());
}

TEST_F(RoomActions, LoopsAroundTheirPeriod) {
    const auto action = Register(SyncActionType::LOOP, 1);
    server.Send(wire::ActionCommand{.kind = 1, .commandTime = At(-2.5)});
    StepFrames(1);
    // 2.5 seconds into a loop of 1 leaves 0.5, logged as "do 5", or "do 6" with the frame's own
    // time added. The two loops already missed are not played again.
    EXPECT_THAT(action->log, ElementsAre("start", AnyOf("do 5", "do 6")));
    EXPECT_TRUE(action->IsRunning());
}

}  // namespace
}  // namespace selvik
