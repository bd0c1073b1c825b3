#pragma once

#include <functional>
#include <vector>

#include "platform/base/log.h"
#include "platform/base/subscription.h"

namespace selvik {

/// Callbacks for the engine's own events, which may add and dispose others while they run. Main thread only.
template <class... Arguments>
class Listeners {
public:
    Subscription Add(std::function<void(Arguments...)> call) {
        return entries.emplace_back(std::move(call), Subscription([] {})).subscription;
    }

    void Notify(Arguments... arguments) {
        std::erase_if(entries, [](const Entry& entry) { return entry.subscription.IsDisposed(); });
        for (const auto& entry : std::vector(entries))
            if (!entry.subscription.IsDisposed()) Guarded("Listener", [&] { entry.call(arguments...); });
    }

private:
    struct Entry {
        std::function<void(Arguments...)> call;
        Subscription subscription;
    };

    std::vector<Entry> entries;
};

}  // namespace selvik
