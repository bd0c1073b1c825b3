/*
 * Each test packet turns the rotater's object and raises the count of the analyzer that started
 * last, if there is one; the analyzer logs that count at a fixed interval.
 */
#include "realtime/diagnostics/streaming.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/tasks/waits.h"
#include "service/analytics/analytics.h"

namespace selvik {

void StreamingAnalyzer::OnStart() {
    instance = *this;
    StartRoutine(ReportLoop());
}

Routine StreamingAnalyzer::ReportLoop() {
    while (true) {
        co_await Seconds(REPORT_INTERVAL);
        Analytics::LogStreamingCheckReceiveCount(receiveCount);
        // Each report covers only its own interval, so 0 means that no packet came.
        receiveCount = 0;
    }
}

void StreamingRotater::receive(const std::vector<std::uint8_t>& /*data*/) {
    auto& transform = GetTransform();
    // Multiplying on the right turns the object about its own up axis. At 6 degrees a packet, 60
    // packets make a full turn.
    transform.SetLocalRotation(transform.LocalRotation() * AngleAxis(rotateAngle, Vec3(0, 1, 0)));
    if (auto* analyzer = StreamingAnalyzer::Instance()) analyzer->ReceivePacket();
}

void BatteryInfoView::OnStart() { Owner().Destroy(); }

}  // namespace selvik
