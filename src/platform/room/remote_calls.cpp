#include "platform/room/remote_calls.h"

#include "platform/base/immortal.h"

namespace selvik::RemoteCalls {

namespace {

std::vector<Handler>& Handlers() { return Immortal<std::vector<Handler>>(); }

}  // namespace

void Register(Handler handler) {
    // Entering the same handler again, as each start of the layer's registry does, must not call it twice.
    for (const auto& known : Handlers())
        if (known.invoke == handler.invoke && known.name == handler.name && known.marker == handler.marker) return;
    Handlers().push_back(std::move(handler));
}

std::span<const Handler> All() { return Handlers(); }

}  // namespace selvik::RemoteCalls
