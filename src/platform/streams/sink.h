#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/base/subscription.h"

// The untyped inside of streams. Values travel as `const void*`, so that each operator is compiled only once.
namespace selvik::detail {

class Sink;
using SinkPtr = std::shared_ptr<Sink>;

/// One stage of one subscription. It is owned by what feeds it and owns the stage after it; the way back, for
/// disposal, is weak. So there is no cycle, and a subscription whose source is gone disposes itself.
///
/// Whoever calls a sink holds a reference meanwhile, which keeps a handler alive when it unsubscribes.
class Sink : public std::enable_shared_from_this<Sink> {
public:
    /// Where one is empty, the notification is passed on.
    struct Handlers {
        std::function<void(const void*)> value;
        std::function<void(std::exception_ptr)> error;
        std::function<void()> completion;
    };

    /// An error of a handler fails `next`. The last stage has none, and logs it.
    static SinkPtr Make(Handlers handlers, SinkPtr next = nullptr);
    Sink(Handlers handlers, SinkPtr next);
    ~Sink();

    void Emit(const void* value);
    void Fail(const std::exception_ptr& error);
    void Complete();
    void Dispose();
    bool IsClosed() const { return isClosed; }

    /// Disposes `resource` after the last notification has been handled, or on disposal. The latest goes first.
    void Own(Subscription resource);
    /// Disposes this sink, and reads as disposed once it has ended in any way.
    Subscription Handle();

private:
    template <class Call>
    void Handling(Call&& call);

    const Handlers handlers;
    const SinkPtr next;
    std::atomic<bool> isClosed = false;
    std::mutex mutex;
    std::vector<Subscription> resources;
    bool isReleased = false;
};

/// What can be subscribed to.
class Source {
public:
    virtual ~Source() = default;

    /// An error while it starts fails the sink.
    void Feed(const SinkPtr& sink);

private:
    virtual void Start(const SinkPtr& sink) = 0;
};
using SourcePtr = std::shared_ptr<Source>;

SourcePtr MakeSource(std::function<void(const SinkPtr&)> start);

/// Copies a value that must outlive its delivery.
using Copier = std::shared_ptr<void> (*)(const void*);

template <class T>
const T& ValueAt(const void* value) {
    return *static_cast<const T*>(value);
}

template <class T>
std::shared_ptr<void> CopyOf(const void* value) {
    return std::make_shared<T>(ValueAt<T>(value));
}

}  // namespace selvik::detail
