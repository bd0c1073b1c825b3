#pragma once

#include "platform/ui/label.h"

namespace selvik {

/// Shows the average milliseconds of the latest frames.
class FrameTimingViewer final : public Component {
public:
    static constexpr std::size_t FRAME_TIMING_COUNT = 60;

private:
    void OnUpdate() override;

    Ref<Label> cpuText;
    Ref<Label> gpuText;

    SELVIK_FIELDS(FrameTimingViewer, Component, cpuText, gpuText)
};

}  // namespace selvik
