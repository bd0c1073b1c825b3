/*
 * Runs the client's networking against a `RoomPeer` on loopback, once over TCP and once over TQD,
 * with one more case for TCP alone. The `Recorder` in the scene turns its callbacks into lines of
 * `events`, which the tests compare in full and in order. A test scripts the peer, connects, steps
 * frames until a condition holds, and only then compares. `events` outlives a single test, so it
 * is emptied before the next recorder is made.
 */
#include <gmock/gmock.h>

#include "platform/room/remote_calls.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/scene_object.h"
#include "support/frames.h"
#include "support/room_peer.h"

namespace selvik {
namespace {

using namespace testing;
using Zrk::ZrkConnectionType;

std::vector<std::string> events;

class Recorder : public ZrkBehaviour {
    void OnConnectServer() override { events.push_back("connected"); }
    void OnError(ConnectErrorCode code) override { events.push_back("error " + NameOf(code)); }
    void OnDisconnectedFromServer() override { events.push_back("disconnected"); }
    void OnJoinedRoom() override { events.push_back("joined"); }
    void OnJoinRoomFailed(RoomErrorCode code) override { events.push_back("join failed " + NameOf(code)); }
    void OnLeftRoom() override { events.push_back("left"); }
    // Keeps the id alone, so players 5 and 6 give "came 5" and "came 6".
    void OnOtherJoinRoom(const ZrkNetworkPlayer& player) override {
        events.push_back("came " + std::to_string(player.Id));
    }
};

class Receiver : public Component {
public:
    void Take(std::int32_t value) { taken.push_back(value); }
    std::vector<std::int32_t> taken;
};

// Looks through the whole list, so once an event has come this stays true until `events` is
// cleared. Waiting for a second "disconnected" without clearing would end at once.
bool Saw(const std::string& event) { return std::ranges::find(events, event) != events.end(); }

class RoomTransportThread : public TestWithParam<ZrkConnectionType> {
protected:
    // The frame is stepped before the clearing, so that whatever an earlier test still causes in
    // it does not count in this one.
    RoomTransportThread() {
        StepFrames(1);
        events.clear();
        SceneObject::Create("recorder").AddComponent<Recorder>();
    }
    // Runs even when an ASSERT has left the test early. The peer is a local of the test body, so
    // it is already gone by then.
    ~RoomTransportThread() override { ZrkNetwork::DisconnectServer(); }

    void Connect(const RoomPeer& peer, int timeoutMilliseconds = 5000) {
        ZrkNetwork::ConnectServer(GetParam(), "127.0.0.1", peer.Port(), timeoutMilliseconds);
    }
};

TEST_P(RoomTransportThread, ConnectsJoinsAndCarriesCallsBothWays) {
    RoomPeer peer(GetParam(), {.present = {5, 6}, .playerId = 3});
    Connect(peer);
    ASSERT_TRUE(StepUntil(ZrkNetworkCore::IsConnected));
    ZrkNetwork::JoinRoom(42, {.m_playerId = 3});
    ASSERT_TRUE(StepUntil([] { return Saw("joined"); }));
    // Players who were there first are reported before the join itself, in the order the peer
    // lists them.
    EXPECT_THAT(events, ElementsAre("connected", "came 5", "came 6", "joined"));
    EXPECT_EQ(ZrkNetworkCore::Room()->Id, 42u);

    RemoteCalls::Add<&Receiver::Take>("Take", RpcMarker::Plain);
    auto& object = SceneObject::Create("object");
    auto& receiver = object.AddComponent<Receiver>();
    auto& identity = object.AddComponent<ZrkIdentity>();
    // The calls below find their object by this number, and the method by the name given to `Add`.
    identity.SetCustomId(9);
    // The unreliable call goes another way than the reliable ones, but arrives on loopback all the same.
    peer.Send(wire::Call{.objectId = 9, .method = "Take", .arguments = {std::int32_t{1}}});
    peer.Send(wire::Call{.objectId = 9, .method = "Take", .arguments = {std::int32_t{2}}, .reliable = false});
    ASSERT_TRUE(StepUntil([&] { return receiver.taken.size() == 2; }));
    // Either order will do, since the two calls travel by different ways; the wait above only made
    // sure that both had come.
    EXPECT_THAT(receiver.taken, UnorderedElementsAre(1, 2));

    identity.Call("Take", {.reliable = false}, std::int32_t{7});
    // Searches from the start on each try and skips what is not a call, such as the join. It
    // returns a copy, and both returns spell out an optional so that the lambda has one return
    // type.
    const auto sentCall = [&] {
        for (const auto& message : peer.Received())
            if (const auto* call = std::get_if<wire::Call>(&message)) return std::optional(*call);
        return std::optional<wire::Call>();
    };
    ASSERT_TRUE(StepUntil([&] { return sentCall().has_value(); }));
    EXPECT_EQ(sentCall()->objectId, 9u);
    EXPECT_EQ(sentCall()->arguments, std::vector<RoomValue>{std::int32_t{7}});
    // The round trip has no value until one has been measured, so this too must be waited for.
    ASSERT_TRUE(StepUntil([] { return ZrkNetworkCore::RoundTripMilliseconds().has_value(); }));
}

TEST_P(RoomTransportThread, ReportsARefusedJoin) {
    RoomPeer peer(GetParam(), {.refuseJoin = RoomErrorCode::PLAYER_ALREADY_JOINED});
    Connect(peer);
    ASSERT_TRUE(StepUntil(ZrkNetworkCore::IsConnected));
    ZrkNetwork::JoinRoom(42, {.m_playerId = 3});
    ASSERT_TRUE(StepUntil([] { return events.size() == 2; }));
    EXPECT_THAT(events, ElementsAre("connected", "join failed PLAYER_ALREADY_JOINED"));
    // A refused join costs only the room: the connection stays up.
    EXPECT_TRUE(ZrkNetworkCore::IsConnected());
}

TEST_P(RoomTransportThread, GivesUpOnAServerThatDoesNotAnswer) {
    RoomPeer peer(GetParam(), {.welcome = std::nullopt});
    // The peer never welcomes the client, so the wait lasts the whole timeout, here 500 ms instead
    // of 5000. "connected" must not show up, as that takes the welcome.
    Connect(peer, 500);
    ASSERT_TRUE(StepUntil([] { return Saw("disconnected"); }));
    EXPECT_THAT(events, ElementsAre("error Timeout", "disconnected"));
}

TEST_P(RoomTransportThread, RefusesAServerOfAnotherVersionOrUnreadableBytes) {
    for (const RoomScript& script : {RoomScript{.welcome = 2}, RoomScript{.helloAnswerBytes = {0xee}}}) {
        // The fixture cleared the list only once for the test. Without this, the second script
        // would find the first one's "disconnected" and compare four events instead of two.
        events.clear();
        RoomPeer peer(GetParam(), script);
        Connect(peer);
        ASSERT_TRUE(StepUntil([] { return Saw("disconnected"); }));
        EXPECT_THAT(events, ElementsAre("error ProtocolError", "disconnected"));
    }
}

TEST_P(RoomTransportThread, ReportsALostConnectionAsLeavingTheRoom) {
    RoomPeer peer(GetParam());
    Connect(peer);
    ASSERT_TRUE(StepUntil(ZrkNetworkCore::IsConnected));
    ZrkNetwork::JoinRoom(42, {.m_playerId = 1});
    ASSERT_TRUE(StepUntil([] { return Saw("joined"); }));
    peer.Drop();
    ASSERT_TRUE(StepUntil([] { return Saw("disconnected"); }));
    // Leaving the room is reported before the connection's end, although the client never asked to
    // leave.
    EXPECT_THAT(events, ElementsAre("connected", "joined", "left", "disconnected"));
    EXPECT_EQ(ZrkNetworkCore::Room(), nullptr);

    // The same server takes the next connection.
    events.clear();
    Connect(peer);
    ASSERT_TRUE(StepUntil(ZrkNetworkCore::IsConnected));
}

// Needs no parameter, so it stands outside the fixture and does the same set-up by hand.
TEST(RoomTcpThread, ReportsAClosedPort) {
    StepFrames(1);
    events.clear();
    SceneObject::Create("recorder").AddComponent<Recorder>();
    int port = 0;
    {
        // Lives only to the end of this block. Its port is kept, so the connection below goes to a
        // number whose peer is already gone.
        const RoomPeer gone(ZrkConnectionType::TCP);
        port = gone.Port();
    }
    ZrkNetwork::ConnectServer(ZrkConnectionType::TCP, "127.0.0.1", port, 5000);
    ASSERT_TRUE(StepUntil([] { return Saw("disconnected"); }));
    EXPECT_THAT(events, ElementsAre("error Unreachable", "disconnected"));
}

// The last part of each test's name comes from here, as in ReportsARefusedJoin/Tcp. Whatever is
// not TCP is named "Enet", so a third connection type would need a name of its own: GoogleTest
// does not take the same name twice.
INSTANTIATE_TEST_SUITE_P(Both, RoomTransportThread, Values(ZrkConnectionType::TCP, ZrkConnectionType::TQD),
                         [](const auto& info) { return info.param == ZrkConnectionType::TCP ? "Tcp" : "Enet"; });

}  // namespace
}  // namespace selvik
