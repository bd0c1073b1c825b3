#include <cmath>
#include <limits>
#include <string_view>

#include <gmock/gmock.h>

#include "platform/base/clock.h"
#include "platform/room/remote_calls.h"
#include "platform/room/sync_time_manager.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/scene_object.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/memory_room.h"
#include "support/room_peer.h"

// A hostile room, or a hostile player that the room passes on, against this client.

namespace selvik {
namespace {

using namespace testing;

constexpr std::uint32_t SELF = 1, OPERATOR = 5, OWNER = 6, FAN = 7, STRANGER = 99;

class Taker : public Component {
public:
    void Operated() { Note("operated"); }
    void Plain() { Note("plain"); }
    void Owned() { Note("owned"); }
    static inline std::vector<std::string> calls;

private:
    void Note(const std::string& what) {
        const auto& identity = *Owner().GetComponentInParent<ZrkIdentity>();
        calls.push_back(what + " from " + std::to_string(identity.GetReceiveOption(ReceiveOption::SENDER)));
    }
};

/// Makes an object with a `Taker` for any path, and counts.
class Pool : public IZrkObjectPool {
public:
    SceneObject* Instantiate(InstantiateType, const std::string& modelPath, Vec3, Quat) override {
        made.push_back(modelPath);
        auto& root = SceneObject::Create(modelPath);
        root.AddComponent<Taker>();
        return &root;
    }
    void Destroy(SceneObject& object) override { object.Destroy(); }
    std::vector<std::string> made;
};

class RoomTrust : public Test {
protected:
    RoomTrust() {
        StepFrames(1);
        Taker::calls.clear();
        RemoteCalls::Add<&Taker::Operated>("Operated", RpcMarker::Operatable);
        RemoteCalls::Add<&Taker::Plain>("Plain", RpcMarker::Plain);
        RemoteCalls::Add<&Taker::Owned>("Owned", RpcMarker::Operatable, RpcSenders::OwnerToo);
        ZrkNetworkCore::SetOperatorTest([](const RoomParameters& parameters) { return parameters.contains("op"); });
        ZrkNetworkCore::SetAudienceTemplates({"Voice"});
        ZrkNetworkCore::SetObjectPool(&pool);
    }
    ~RoomTrust() override {
        ZrkNetwork::DisconnectServer();
        ZrkNetworkCore::SetObjectPool(nullptr);
        ZrkNetworkCore::SetOperatorTest(nullptr);
        ZrkNetworkCore::SetAudienceTemplates({});
    }

    /// In the room with an operator, the owner of the objects to come, and another fan.
    template <class Server>
    void Enter(Server& server) {
        server.Send(wire::PlayerJoined{{.Id = OPERATOR, .Parameters = {{"op", true}}}});
        server.Send(wire::PlayerJoined{{.Id = OWNER}});
        server.Send(wire::PlayerJoined{{.Id = FAN}});
        ASSERT_TRUE(StepUntil([] { return ZrkNetworkCore::FindPlayer(FAN) != nullptr; }));
    }

    Pool pool;
};

class RoomTrustThread : public RoomTrust {
protected:
    RoomTrustThread() {
        ZrkNetwork::ConnectServer(Zrk::ZrkConnectionType::TCP, "127.0.0.1", peer.Port(), 5000);
        EXPECT_TRUE(StepUntil(ZrkNetworkCore::IsConnected));
        ZrkNetwork::JoinRoom(42, {.m_playerId = SELF, .m_ticket = "ticket"});
        EXPECT_TRUE(StepUntil([] { return ZrkNetworkCore::Room() != nullptr; }));
        Enter(peer);
    }

    RoomPeer peer{Zrk::ZrkConnectionType::TCP, {.playerId = SELF}};
};

TEST_F(RoomTrustThread, AHandlerRunsOnlyForTheRoomTheOperatorsAndWhereItSaysSoTheOwner) {
    // The join carries the ticket to the server.
    ASSERT_FALSE(peer.Received().empty());
    for (const auto& message : peer.Received())
        if (const auto* join = std::get_if<wire::Join>(&message)) EXPECT_EQ(join->settings.m_ticket, "ticket");

    // A fan's own object, and one of the scene that nobody owns, as the comments' receiver is.
    peer.Send(wire::Instantiate{.objectId = 30, .owner = OWNER, .modelPath = "Voice"});
    auto& scene = SceneObject::Create("receiver");
    scene.AddComponent<Taker>();
    scene.AddComponent<ZrkIdentity>().SetCustomId(1010);
    ASSERT_TRUE(StepUntil([] { return ZrkNetworkCore::FindIdentity(30) != nullptr; }));

    const auto call = [&](std::uint32_t object, const char* method, std::uint32_t sender) {
        const bool plain = std::string_view(method) == "Plain";
        peer.Send(wire::Call{.objectId = object,
                             .method = method,
                             .marker = plain ? RpcMarker::Plain : RpcMarker::Operatable,
                             .sender = sender});
    };
    for (const auto sender : {0u, OPERATOR, OWNER, FAN, STRANGER}) {
        call(30, "Operated", sender);
        call(30, "Plain", sender);
        call(30, "Owned", sender);
        call(1010, "Plain", sender);
    }
    LogCapture log;
    // The room's own call last: the client handles what arrives in order, so once it has run, so has every call
    // before it, however the machine's pace cut them into reads.
    call(1010, "Plain", 0);
    ASSERT_TRUE(StepUntil([] { return Taker::calls.size() >= 11 && Taker::calls.back() == "plain from 0"; }));
    StepFrames(2);
    EXPECT_THAT(Taker::calls, ElementsAre("operated from 0", "plain from 0", "owned from 0", "plain from 0",
                                          "operated from 5", "plain from 5", "owned from 5", "plain from 5",
                                          "plain from 6", "owned from 6", "plain from 0"));
    EXPECT_THAT(log.Lines(), Contains(HasSubstr("Player 7 may not call")));
}

TEST_F(RoomTrustThread, AnObjectOfTheAudienceIsMadeOnlyFromTheirTemplates) {
    LogCapture log;
    peer.Send(wire::Instantiate{.objectId = 30, .owner = OWNER, .modelPath = "Prefabs/LiveCommentReceiver"});
    peer.Send(wire::Instantiate{.objectId = 31, .owner = SELF, .modelPath = "Prefabs/InGameUI/Overlay"});
    peer.Send(
        wire::Instantiate{.objectId = 32, .owner = OWNER, .type = InstantiateType::Assetbundle, .modelPath = "Voice"});
    peer.Send(wire::Instantiate{.objectId = 33, .owner = STRANGER, .modelPath = "Prefabs/HeartBeat"});
    // The honest road: a fan's voice, and what the operators and the room make.
    peer.Send(wire::Instantiate{.objectId = 40, .owner = OWNER, .modelPath = "Voice"});
    peer.Send(wire::Instantiate{.objectId = 41, .owner = OPERATOR, .modelPath = "Prefabs/LiveCommentReceiver"});
    peer.Send(wire::Instantiate{.objectId = 42, .modelPath = "Prefabs/HeartBeat"});
    ASSERT_TRUE(StepUntil([] { return ZrkNetworkCore::FindIdentity(42) != nullptr; }));
    EXPECT_THAT(pool.made, ElementsAre("Voice", "Prefabs/LiveCommentReceiver", "Prefabs/HeartBeat"));
    for (const std::uint32_t refused : {30, 31, 32, 33}) EXPECT_EQ(ZrkNetworkCore::FindIdentity(refused), nullptr);
    EXPECT_THAT(log.Lines(), Contains(HasSubstr("it is refused")).Times(4));
}

TEST_F(RoomTrustThread, OnlyAFiniteAnswerToAWaitingPingMovesTheClock) {
    SyncTimeManager::Initialize(false);
    ASSERT_TRUE(StepUntil(SyncTimeManager::IsSync));
    // The peer answers with its steady clock, which is far from the test's.
    const auto honest = [] { return SyncTimeManager::Now() - Clock::RealTime(); };
    const double before = honest();
    const auto sent = peer.Received();
    const auto ping =
        std::ranges::find_if(sent, [](const auto& m) { return std::holds_alternative<wire::ClockPing>(m); });
    ASSERT_NE(ping, sent.end());
    const double answered = std::get<wire::ClockPing>(*ping).sentAt;
    // An answer that no ping asked for, though its round trip would be the shortest yet; a second answer to a ping;
    // a server clock of no sane size.
    peer.Send(wire::ClockPong{Clock::RealTime(), 5});
    peer.Send(wire::ClockPong{answered, 7});
    StepSeconds(0.6);
    StepFrames(2);
    // Honest answers go on meanwhile, and the stepped clock runs ahead of the peer's, so the offset may move by
    // seconds; a forged answer would have moved it by the whole of the peer's clock.
    EXPECT_NEAR(honest(), before, 100);
    EXPECT_TRUE(ZrkNetworkCore::IsConnected());

    // A NaN is no value: the connection that carries it goes, and the clock stays what it was.
    peer.Send(wire::ClockPong{std::numeric_limits<double>::quiet_NaN(), 7});
    ASSERT_TRUE(StepUntil([] { return !ZrkNetworkCore::IsConnected(); }));
    EXPECT_TRUE(std::isfinite(SyncTimeManager::Now()));
}

TEST_F(RoomTrust, AServerThatFloodsTheInboxOrTheRoomIsCutOff) {
    MemoryRoom server;
    ASSERT_TRUE(server.Admit(SELF));
    Enter(server);
    // Each decodes to some 300 KB, from a few KB on the wire.
    const wire::Call heavy{.objectId = 1,
                           .method = "nothing",
                           .arguments = {RoomValue(std::vector<RoomValue>(wire::MAX_MESSAGE_VALUES - 8))}};
    // The honest road: a burst that a busy frame may well see.
    for (int i = 0; i < 20; ++i) server.Send(heavy);
    StepFrames(1);
    EXPECT_TRUE(ZrkNetworkCore::IsConnected());
    for (int i = 0; i < 200; ++i) server.Send(heavy);
    StepFrames(1);
    EXPECT_FALSE(ZrkNetworkCore::IsConnected());

    // No more players than a room holds.
    ASSERT_TRUE(server.Admit(SELF));
    for (std::uint32_t id = 1000; id < 1000 + 10'000 - 1; ++id) server.Send(wire::PlayerJoined{{.Id = id}});
    StepFrames(1);
    ASSERT_TRUE(ZrkNetworkCore::IsConnected());
    EXPECT_EQ(ZrkNetworkCore::Players().size(), 9'999);
    server.Send(wire::PlayerLeft{5000});
    server.Send(wire::PlayerJoined{{.Id = 5000}});
    StepFrames(1);
    EXPECT_EQ(ZrkNetworkCore::Players().back().Id, 5000u);
    server.Send(wire::PlayerJoined{{.Id = 1}});
    server.Send(wire::PlayerJoined{{.Id = 20'000}});
    StepFrames(1);
    ASSERT_TRUE(ZrkNetworkCore::IsConnected());
    server.Send(wire::PlayerJoined{{.Id = 20'001}});
    StepFrames(1);
    EXPECT_FALSE(ZrkNetworkCore::IsConnected());

    // Nor more objects than one may own.
    ASSERT_TRUE(server.Admit(SELF, {}, {OPERATOR}, {{"op", true}}));
    for (std::uint32_t id = 1; id <= 512; ++id)
        server.Send(wire::Instantiate{.objectId = id, .owner = OPERATOR, .modelPath = "thing"});
    StepFrames(1);
    ASSERT_TRUE(ZrkNetworkCore::IsConnected());
    server.Send(wire::Instantiate{.objectId = 513, .owner = OPERATOR, .modelPath = "thing"});
    StepFrames(1);
    EXPECT_FALSE(ZrkNetworkCore::IsConnected());
}

}  // namespace
}  // namespace selvik
