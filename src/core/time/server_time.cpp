#include "core/time/server_time.h"

#include <mutex>

#include "platform/base/immortal.h"

namespace selvik {
namespace {

struct LastKnown {
    std::mutex mutex;
    DateTime serverTime = Clock::UtcNow();
    double setAt = Clock::RealTime();
};

}  // namespace

void ServerTime::SetTime(DateTime value) {
    auto& known = Immortal<LastKnown>();
    const std::scoped_lock lock(known.mutex);
    known.serverTime = value;
    known.setAt = Clock::RealTime();
}

DateTime ServerTime::Now() {
    using namespace std::chrono;
    auto& known = Immortal<LastKnown>();
    const std::scoped_lock lock(known.mutex);
    // Rounded first, or a hair under a whole millisecond would lose it.
    const auto elapsed = round<microseconds>(duration<double>(Clock::RealTime() - known.setAt));
    return known.serverTime + floor<milliseconds>(elapsed);
}

}  // namespace selvik
