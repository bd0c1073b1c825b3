#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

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

    void Wait() const {
        if (isSet) return;
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return isSet.load(); });
    }

private:
    std::atomic<bool> isSet = false;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
};

}  // namespace selvik
