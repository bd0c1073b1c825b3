#include "support/frames.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/base/clock.h"
#include "platform/scene/frame.h"

namespace selvik {
namespace {

using std::chrono::steady_clock;

/// Only a test that fails waits this long.
constexpr std::chrono::seconds PATIENCE{60};
/// Past its allowance a wait runs no faster than this, relative to the machine's clock.
constexpr double SLOW_PACE = 0.5;
/// Leaves the core to whatever is being waited for.
constexpr std::chrono::microseconds POLL_INTERVAL{200};

void Step(double seconds) {
    if (!Clock::IsTakenOver()) Clock::TakeOver(Clock::UtcNow());
    Clock::Advance(seconds);
    Frame::Step();
}

}  // namespace

void StepFrames(int count) {
    for (int i = 0; i < count; ++i) Step(FRAME_SECONDS);
}

void StepSeconds(double seconds) { StepFrames(static_cast<int>(std::ceil(seconds / FRAME_SECONDS - 1e-6))); }

testing::AssertionResult StepUntil(const std::function<bool()>& condition, double seconds) {
    const auto start = steady_clock::now();
    double stepped = 0;
    while (!condition()) {
        const std::chrono::duration<double> waited = steady_clock::now() - start;
        if (waited > PATIENCE) return testing::AssertionFailure() << "still not so after " << stepped << " s of frames";
        if (stepped < seconds + waited.count() * SLOW_PACE) {
            Step(FRAME_SECONDS);
            stepped += FRAME_SECONDS;
        } else {
            Step(0);
            std::this_thread::sleep_for(POLL_INTERVAL);
        }
    }
    return testing::AssertionSuccess();
}

AssetStore::Files FilesInMemory(std::map<std::string, std::string> files) {
    return [files = std::move(files)](const std::string& path) -> std::optional<std::string> {
        const auto found = files.find(path);
        if (found == files.end()) return {};
        return found->second;
    };
}

}  // namespace selvik
