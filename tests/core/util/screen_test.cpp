/*
 * Checks that an orientation message arrives when the screen has already turned, and that a
 * template's labels show the averages of the frame timings the platform reports.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "core/registry.h"
#include "core/util/resources_util.h"
#include "core/util/screen_util.h"
#include "platform/registry.h"
#include "platform/ui/label.h"
#include "support/driver.h"

namespace selvik {
namespace {

TEST(ScreenUtil, AnnouncesAnOrientationOnceTheScreenHasTurned) {
    std::vector<ScreenOrientation> heard;
    ScreenUtil::OnChangeOrientationMessage::ReceiveGlobal([&](const auto& message) {
        EXPECT_EQ(Screen::Orientation(), message.ScreenOrientation());
        heard.push_back(message.ScreenOrientation());
    });
    // Portrait comes twice in a row, and the comparison with the whole list demands a message for
    // the repeated call too.
    const std::vector turns{ScreenOrientation::LandscapeLeft, ScreenOrientation::Portrait, ScreenOrientation::Portrait};
    for (const auto orientation : turns) ScreenUtil::ChangeScreenOrientation(orientation);
    EXPECT_EQ(heard, turns);
}

TEST(FrameTimingViewer, ShowsAveragesOnceThereAreTimings) {
    RegisterPlatform();
    RegisterCore();
    AssetStore::BuiltIn().Mount(FilesInMemory({{"Timings.yaml", R"(
FrameTimingViewer: {cpuText: Cpu, gpuText: Gpu}
children: [{name: Cpu, Label: {text: none}}, {name: Gpu, Label: {text: none}}]
)"}}));
    // The labels come in the order of the children, so index 0 is Cpu and index 1 is Gpu.
    const auto labels = ResourcesUtil::LoadTemplate("Timings")->Instantiate().GetComponentsInChildren<Label>();
    StepFrames(2);
    EXPECT_EQ(labels[0]->Text(), "none");

    const Driver driver("frame-timings");
    StepFrames(2);
    // The timings are read before the last step, because the labels are compared with the average
    // of these two. Read after it, they could already include a later frame.
    const auto timings = Screen::FrameTimings();
    ASSERT_EQ(timings.size(), 2u);
    const FrameTiming average{timings[0].cpu / 2 + timings[1].cpu / 2, timings[0].gpu / 2 + timings[1].gpu / 2};
    StepFrames();
    EXPECT_EQ(labels[0]->Text(), fmt::format("cpu: {:.2f}", average.cpu));
    EXPECT_EQ(labels[1]->Text(), fmt::format("gpu: {:.2f}", average.gpu));
}

}  // namespace
}  // namespace selvik
