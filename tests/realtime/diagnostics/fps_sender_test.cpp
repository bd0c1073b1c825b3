/*
 * Checks that the frame rate is reported as a usage event, once per cycle of waiting and
 * recording, under a name and key that depend on the mode.
 */
#include "realtime/diagnostics/fps_sender.h"

#include <gmock/gmock.h>

#include "core/visit/in_game_option.h"
#include "service/registry.h"
#include "support/frames.h"
#include "support/usage_events.h"

namespace selvik {
namespace {

using testing::ElementsAre;

void StartVisit(VRType view) {
    RegisterService();
    auto option = std::make_shared<InGameOption>();
    // The view decides the key in the event: Swipe is reported as "PLANE", BothEye as "VR".
    option->VRType = view;
    InGameOptionObject::Create<InGameOptionObject>(option);
}

TEST(FPSSender, ReportsTheMeanRateOf120FramesAfterEachInterval) {
    StartVisit(VRType::Swipe);
    FPSSender::Create(false);
    // 60 s of counting, then 120 frames of recording, at 60 frames a second.
    StepSeconds(61.9);
    EXPECT_THAT(UsageEvents(), ElementsAre());
    StepSeconds(0.2);
    EXPECT_THAT(UsageEvents(), ElementsAre(testing::MatchesRegex(R"(event_fps \{"PLANE":(59\.9|60\.0)[0-9]*\})")));
    // The first report comes at about 62 s and the next a full cycle later, at about 124 s; this
    // step ends at 124.1 s.
    StepSeconds(62);
    EXPECT_EQ(UsageEvents().size(), 2);
}

TEST(FPSSender, ReportsTheStreamingTestApart) {
    StartVisit(VRType::BothEye);
    FPSSender::Create(true);
    StepSeconds(12.2);
    EXPECT_THAT(UsageEvents(), ElementsAre(testing::StartsWith(R"(streaming_fps {"VR":)")));
}

}  // namespace
}  // namespace selvik
