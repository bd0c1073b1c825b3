/*
 * Averages the latest frame timings on each update and writes the results to two labels.
 */
#include "core/util/frame_timing_viewer.h"

#include <fmt/format.h>

#include "platform/render/screen.h"

namespace selvik {

void FrameTimingViewer::OnUpdate() {
    const auto kept = Screen::FrameTimings();
    const auto frameTimings = kept.last(std::min(kept.size(), FRAME_TIMING_COUNT));
    // With nothing measured the labels keep their text instead of showing 0.00.
    if (frameTimings.empty()) return;
    float cpuTime = 0;
    float gpuTime = 0;
    for (const auto& timing : frameTimings) {
        // Divides by the number really held, so 10 timings weigh a tenth each.
        cpuTime += timing.cpu / frameTimings.size();
        gpuTime += timing.gpu / frameTimings.size();
    }
    cpuText->SetText(fmt::format("cpu: {:.2f}", cpuTime));
    gpuText->SetText(fmt::format("gpu: {:.2f}", gpuTime));
}

}  // namespace selvik
