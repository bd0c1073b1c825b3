#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "platform/base/spin.h"

namespace selvik {

/// Set once by one thread; polled or waited for by others, which then see what was written before it was set.
class DoneFlag {
public:
    operator bool() const { return isSet; }

    void Set() {
        {
            const std::scoped_lock lock(mutex);
            isSet = true;
        }
        changed.notify_all();
    }

    /// A reply on loopback comes within the spin, so a blocking call pays no wake-up for it.
    void Wait() const {
        if (SpinUntil([this] { return isSet.load(); }, SPIN)) return;
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return isSet.load(); });
    }

private:
    static constexpr std::chrono::microseconds SPIN{200};

    std::atomic<bool> isSet = false;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
};

}  // namespace selvik
