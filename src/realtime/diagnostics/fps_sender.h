#pragma once

#include <array>

#include "platform/scene/component.h"

namespace selvik {

/// Reports the frame rate to usage analytics: every interval, the mean rate of the next 120 frames.
class FPSSender final : public Component {
public:
    static constexpr int SAVE_FPS_NUM = 120;

    /// On a new object in the active scene; every 10 s in the streaming test, else every 60 s.
    static FPSSender& Create(bool isStreaming);
    void SetStreaming(bool streaming);

private:
    void OnUpdate() override;

    bool isStreamingTest = false;
    float sendIntervalSeconds = 60;
    std::array<float, SAVE_FPS_NUM> fpsLogBuffer{};
    int bufferIndex = 0;
    bool isRecording = false;
    float elapsedTime = 0;
};

}  // namespace selvik
