/*
 * Keeps real time, which comes from the steady clock or from a manual counter, and frame time,
 * which `BeginFrame` moves by a capped share of it. What threads may share is atomic; the frame's
 * own variables are plain and belong to the main thread.
 */
#include "platform/base/clock.h"

#include <algorithm>
#include <atomic>

namespace selvik {
namespace {

using std::chrono::steady_clock;
using Duration = std::chrono::duration<double>;

std::atomic<bool> takenOver = false;
std::atomic<std::int64_t> manualNanoseconds = 0;
std::atomic<DateTime> manualStart;

double frameTime = 0;
double frameDelta = 0;
double lastFrameRealTime = 0;
std::int64_t frameNumber = 0;

std::chrono::nanoseconds Elapsed() {
    // Zero is the first call of this function, not the start of the process.
    static const auto start = steady_clock::now();
    return takenOver ? std::chrono::nanoseconds(manualNanoseconds) : steady_clock::now() - start;
}

}  // namespace

double Clock::Time() { return frameTime; }

float Clock::Delta() { return static_cast<float>(frameDelta); }

std::int64_t Clock::FrameNumber() { return frameNumber; }

double Clock::RealTime() { return Duration(Elapsed()).count(); }

DateTime Clock::UtcNow() {
    using std::chrono::floor;
    if (takenOver) return manualStart.load() + floor<DateTime::duration>(Elapsed());
    return floor<DateTime::duration>(std::chrono::system_clock::now());
}

void Clock::TakeOver(DateTime utcNow) {
    // A whole second keeps the sums of a test's steps exact.
    const auto elapsed = std::chrono::ceil<std::chrono::seconds>(Elapsed());
    manualNanoseconds = std::chrono::nanoseconds(elapsed).count();
    // Set back by the time already elapsed, so that `UtcNow` begins at exactly `utcNow`.
    manualStart = utcNow - elapsed;
    // Comes after both manual values, so that a thread which sees the flag also finds them.
    takenOver = true;
    // Keeps the jump from rounding up, say from 2.3 s to 3 s, out of the next frame's delta.
    lastFrameRealTime = RealTime();
}

bool Clock::IsTakenOver() { return takenOver; }

void Clock::Advance(double seconds) {
    manualNanoseconds += std::chrono::round<std::chrono::nanoseconds>(Duration(seconds)).count();
}

void Clock::BeginFrame() {
    const double now = RealTime();
    // What exceeds the cap is dropped, not caught up: after a stall of 2 s, frame time moves by a
    // third of a second and the next delta counts from now.
    frameDelta = std::min(now - lastFrameRealTime, MAX_DELTA);
    frameTime += frameDelta;
    lastFrameRealTime = now;
    ++frameNumber;
}

}  // namespace selvik
