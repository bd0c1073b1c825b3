#pragma once

#include <chrono>
#include <cstdint>

namespace selvik {

/// An instant in UTC. The unit is wide enough for the years 1 to 9999.
using DateTime = std::chrono::sys_time<std::chrono::microseconds>;

/// The one source of time. It follows the machine's clocks until a test takes it over.
namespace Clock {

/// Seconds of frame time since the start. It stands still during a frame. Main thread only, like the next two.
double Time();
/// Seconds of frame time since the frame before; at most `MAX_DELTA`, so that a stall does not skip an animation.
float Delta();
std::int64_t FrameNumber();

constexpr double MAX_DELTA = 1.0 / 3;

/// Seconds since the start, whether or not frames ran. Safe on any thread, like the next one.
double RealTime();
DateTime UtcNow();

/// From now on time passes only through `Advance`.
void TakeOver(DateTime utcNow);
bool IsTakenOver();
void Advance(double seconds);

/// For the frame loop: moves frame time up to real time.
void BeginFrame();

}  // namespace Clock
}  // namespace selvik
