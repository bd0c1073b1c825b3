/*
 * Alternates between waiting for the interval and recording 120 frames, then logs their mean for
 * the kind of event that the streaming flag selects. The wait does not run on during recording, so
 * at 60 frames a second a report comes about every 62 s.
 */
#include "realtime/diagnostics/fps_sender.h"

#include <numeric>

#include "core/visit/in_game_option.h"
#include "platform/base/clock.h"
#include "platform/scene/scene_object.h"
#include "service/analytics/analytics.h"

namespace selvik {

FPSSender& FPSSender::Create(bool isStreaming) {
    auto& sender = SceneObject::Create("FPSSender").AddComponent<FPSSender>();
    sender.SetStreaming(isStreaming);
    return sender;
}

void FPSSender::SetStreaming(bool streaming) {
    isStreamingTest = streaming;
    sendIntervalSeconds = streaming ? 10 : 60;
}

void FPSSender::OnUpdate() {
    const float delta = Clock::Delta();
    if (!isRecording) {
        elapsedTime += delta;
        if (elapsedTime > sendIntervalSeconds) {
            bufferIndex = 0;
            elapsedTime = 0;
            isRecording = true;
        }
        return;
    }
    // A frame without elapsed time would divide by zero; it is skipped and does not count towards
    // the 120.
    if (delta <= 0) return;
    fpsLogBuffer[bufferIndex++] = 1 / delta;
    if (bufferIndex < SAVE_FPS_NUM) return;
    isRecording = false;
    // This averages the rates, not the frame times: frames of 10 ms and 30 ms give about 67, not
    // 50.
    const float mean = std::accumulate(fpsLogBuffer.begin(), fpsLogBuffer.end(), 0.0f) / SAVE_FPS_NUM;
    const auto* option = InGameOptionObject::Option();
    // Without a known VR type the recorded window is dropped, and the next wait begins as usual.
    if (!option || !option->VRType) return;
    if (isStreamingTest) {
        Analytics::LogStreamingFPS(mean, *option->VRType);
    } else {
        Analytics::LogFPS(mean, *option->VRType);
    }
}

}  // namespace selvik
