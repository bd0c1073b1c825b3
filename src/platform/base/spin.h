#pragma once

#include <chrono>
#include <thread>

namespace selvik {

/// Looks at `isReady` for up to `limit`, yielding the core between looks, and says whether it came true. A thread
/// that another one answers within microseconds gets on sooner than by sleeping and being woken, which costs tens of
/// microseconds on a virtual machine.
template <class Ready>
bool SpinUntil(Ready isReady, std::chrono::microseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    do {
        if (isReady()) return true;
        std::this_thread::yield();
    } while (std::chrono::steady_clock::now() < until);
    return isReady();
}

}  // namespace selvik
