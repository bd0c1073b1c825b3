#pragma once

#include <memory>
#include <mutex>

#include "platform/base/immortal.h"

namespace selvik {

/// The base of a cache that is made on first use and dropped at logout; `T` is the cache itself. Any thread may ask
/// for it, but its own fields are not locked.
template <class T>
class ClearableBaseSingleton {
public:
    /// Valid until `Clear`.
    static T& Instance() { return *Shared(); }

    /// For work that may still be going on when it is cleared.
    static std::shared_ptr<T> Shared() {
        auto& slot = Immortal<Slot>();
        const std::scoped_lock lock(slot.mutex);
        if (!slot.instance) slot.instance = std::make_shared<T>();
        return slot.instance;
    }

    static void Clear() {
        auto& slot = Immortal<Slot>();
        // Freed after the lock is released, since its destructor may ask for the next one.
        std::shared_ptr<T> dropped;
        const std::scoped_lock lock(slot.mutex);
        dropped.swap(slot.instance);
    }

private:
    struct Slot {
        std::mutex mutex;
        std::shared_ptr<T> instance;
    };
};

}  // namespace selvik
