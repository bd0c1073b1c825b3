#pragma once

#include <cstdint>
#include <vector>

#include "platform/room/zrk_behaviour.h"

// The streaming test: the room sends test packets, which turn an object and are counted.

namespace selvik {

/// Reports how many test packets arrived, every 10 s.
class StreamingAnalyzer final : public Component {
public:
    static constexpr double REPORT_INTERVAL = 10;

    static StreamingAnalyzer* Instance() { return instance.Get(); }
    void ReceivePacket() { ++receiveCount; }

    int receiveCount = 0;

private:
    void OnStart() override;
    Routine ReportLoop();

    static inline Ref<StreamingAnalyzer> instance;
};

/// Turns its object with every test packet.
class StreamingRotater final : public ZrkBehaviour {
public:
    /// `ZrkOperatableRPC`. What the packet holds does not matter.
    void receive(const std::vector<std::uint8_t>& data);

private:
    /// Degrees about the up axis.
    float rotateAngle = 6;

    SELVIK_FIELDS(StreamingRotater, Component, rotateAngle)
};

/// Removes its own object: this app shows no battery.
class BatteryInfoView final : public Component {
private:
    void OnStart() override;
};

}  // namespace selvik
