#pragma once

#include <concepts>

#include "platform/streams/sink.h"
#include "platform/streams/unit.h"

namespace selvik {

/// The producer's end of one subscription. It may be copied, kept, and called from any one thread at a time.
/// Whatever comes after completion, failure or disposal is ignored.
template <class T = Unit>
class Observer {
public:
    explicit Observer(detail::SinkPtr sink) : sink(std::move(sink)) {}

    void Emit(const T& value) const { Held()->Emit(&value); }
    void Emit() const
        requires std::same_as<T, Unit>
    {
        Emit({});
    }
    void Complete() const { Held()->Complete(); }
    void Fail(const std::exception_ptr& error) const { Held()->Fail(error); }
    template <std::derived_from<std::exception> E>
    void Fail(const E& error) const {
        Fail(std::make_exception_ptr(error));
    }

    bool IsClosed() const { return sink->IsClosed(); }
    void Own(Subscription resource) const { sink->Own(std::move(resource)); }

private:
    /// A copy, since a handler may destroy this very observer.
    detail::SinkPtr Held() const { return sink; }

    detail::SinkPtr sink;
};

}  // namespace selvik
