#include "realtime/camera/recenter.h"

#include <numeric>

#include "platform/base/clock.h"
#include "platform/input/head_pose.h"
#include "platform/input/input.h"

namespace selvik {

void HMDTappedRecenter::OnUpdate() {
    const Vec3 acceleration = HeadPose::Acceleration();
    buffer[bufferIndex] = glm::dot(acceleration, acceleration);
    bufferIndex = (bufferIndex + 1) % BUFFER_COUNT;
    // A tap is short, so a strong one lifts the mean over several frames and recentres on each of them.
    const float average = std::accumulate(buffer.begin(), buffer.end(), 0.f) / BUFFER_COUNT;
    if (average > recenterThreshold && recenter) recenter->Recenter();
}

void LongTappedRecenter::OnUpdate() {
    if (!Input::IsHeld()) {
        tappedElapsedTime = 0;
        return;
    }
    tappedElapsedTime += Clock::Delta();
    if (tappedElapsedTime <= RECENTER_SECONDS) return;
    // Before the rig has handed over its recentring, the touch only starts counting again.
    tappedElapsedTime = 0;
    if (recenter) recenter->Recenter();
}

}  // namespace selvik
