/*
 * Checks that packets received by a rotater turn it and are counted by the analyzer, which reports
 * the count as a usage event and starts again from zero. The rotater and the analyzer sit on
 * separate objects; the test reads the count through the analyzer's instance.
 */
#include "realtime/diagnostics/streaming.h"

#include <gmock/gmock.h>

#include "platform/room/zrk_network.h"
#include "platform/scene/scene_object.h"
#include "realtime/registry.h"
#include "service/registry.h"
#include "support/frames.h"
#include "support/memory_room.h"
#include "support/usage_events.h"

namespace selvik {
namespace {

TEST(StreamingTest, TurnsWithEveryPacketAndReportsTheCountEveryTenSeconds) {
    RegisterService();
    RegisterRealtime();
    MemoryRoom server;
    StepFrames(1);
    ASSERT_TRUE(server.Admit());

    SceneObject::Create("Analyzer").AddComponent<StreamingAnalyzer>();
    auto& rotater = SceneObject::Create("Rotater");
    rotater.AddComponent<ZrkIdentity>().SetCustomId(50);
    rotater.AddComponent<StreamingRotater>();
    // Held as a Ref, so that the check below can tell that the object has gone.
    const Ref battery = SceneObject::Create("Battery");
    battery->AddComponent<BatteryInfoView>();
    StepFrames(1);
    EXPECT_FALSE(battery) << "there is no battery to show";

    // Three packets within one frame, none merged: each turns the object by 6 degrees, which makes
    // 18.
    for (int i = 0; i < 3; ++i)
        server.Send(wire::Call{.objectId = 50,
                               .method = "receive",
                               .marker = RpcMarker::Operatable,
                               .arguments = {std::vector<std::uint8_t>{1, 2}}});
    StepFrames(1);
    EXPECT_NEAR(ToEuler(rotater.transform.LocalRotation()).y, 18, 1e-3);
    EXPECT_EQ(StreamingAnalyzer::Instance()->receiveCount, 3);
    // The report carries the 3 packets counted so far, and the counter is back at 0 afterwards.
    StepSeconds(10);
    EXPECT_THAT(UsageEvents(), testing::ElementsAre(R"(streaming_receive_count {"count":3})"));
    EXPECT_EQ(StreamingAnalyzer::Instance()->receiveCount, 0);
}

}  // namespace
}  // namespace selvik
