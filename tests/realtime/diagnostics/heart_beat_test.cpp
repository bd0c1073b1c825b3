#include "realtime/diagnostics/heart_beat.h"

#include <gmock/gmock.h>

#include "platform/registry.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/search.h"
#include "realtime/diagnostics/heart_beat_detector.h"
#include "realtime/registry.h"
#include "support/frames.h"
#include "support/memory_room.h"

namespace selvik {
namespace {

using namespace testing;

/// A joined room whose host spawns heartbeat objects and beats for them.
class HeartBeats : public Test {
protected:
    HeartBeats() {
        RegisterPlatform();
        RegisterRealtime();
        StepFrames(1);
        EXPECT_TRUE(server.Admit(1, {}, {99}, MemoryRoom::Operator()));
        detector = HeartBeatDetector::Create();
        StepFrames(1);
    }
    ~HeartBeats() override { ZrkNetwork::DisconnectServer(); }

    void Spawn(std::uint32_t id) {
        server.Send(wire::Instantiate{.objectId = id, .owner = 99, .modelPath = "Prefabs/HeartBeat"});
    }
    void Beat(std::uint32_t id, int times) {
        for (int i = 0; i < times; ++i)
            server.Send(wire::Call{
                .objectId = id, .method = "receiveHeartBeat", .marker = RpcMarker::Operatable, .sender = 99});
    }
    /// Steps to just after the detector's next evaluation, and tells whether the notice is shown.
    bool Evaluate() {
        StepSeconds(HeartBeatDetector::CALCULATE_INTERVAL);
        return detector->Notification()->IsActiveSelf();
    }

    MemoryRoom server;
    Ref<HeartBeatDetector> detector;
};

TEST_F(HeartBeats, ShowTheNoticeWhileFewerThanEightPerObjectArrive) {
    ASSERT_TRUE(detector->Notification());
    EXPECT_FALSE(detector->Notification()->IsActiveSelf());
    Spawn(20);
    Spawn(21);
    StepFrames(1);
    // Told twice of one object, the detector still counts it once.
    for (auto* heartBeat : FindComponents<HeartBeat>())
        if (heartBeat->Identity()->CustomId() == 21) HeartBeat::OnCreated::Instance(*heartBeat, 21).PublishGlobal();
    // They came during the window, so it is not judged; its calls count with those of the next.
    Beat(20, 4);
    EXPECT_FALSE(Evaluate());
    Beat(21, 11);
    EXPECT_TRUE(Evaluate()) << "15 over two objects";
    Beat(20, 8);
    Beat(21, 8);
    EXPECT_FALSE(Evaluate()) << "16 over two objects";
    EXPECT_TRUE(Evaluate()) << "none at all";

    server.Send(wire::Destroy{20});
    server.Send(wire::Destroy{21});
    EXPECT_FALSE(Evaluate()) << "no heartbeat object is left";
}

TEST_F(HeartBeats, AreSentOnlyByTheirOwner) {
    // An audience's client owns none; one of an operator's role does.
    server.Send(wire::Instantiate{.objectId = 29, .owner = 1, .modelPath = "Prefabs/HeartBeat"});
    StepFrames(1);
    EXPECT_EQ(ZrkNetworkCore::FindIdentity(29), nullptr);
    ZrkNetworkCore::SetPlayerParameters(MemoryRoom::Operator());
    server.Send(wire::Instantiate{.objectId = 30, .owner = 1, .modelPath = "Prefabs/HeartBeat"});
    server.Send(wire::Instantiate{.objectId = 31, .owner = 99, .modelPath = "Prefabs/HeartBeat"});
    StepSeconds(2.05);
    std::vector<std::uint32_t> beaten;
    for (const auto& call : server.SentOf<wire::Call>())
        if (call.method == "receiveHeartBeat" && call.marker == RpcMarker::Operatable) beaten.push_back(call.objectId);
    EXPECT_THAT(beaten, ElementsAre(30, 30, 30, 30));
}

}  // namespace
}  // namespace selvik
