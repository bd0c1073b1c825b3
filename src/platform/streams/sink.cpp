/*
 * Carries notifications down a chain of stages and releases what they own. The first error or
 * completion closes a stage, then its handler runs, and only then is the stage disposed, so its
 * resources outlast that handler. Closed and released are therefore separate states, and what is
 * owned between the two is still kept until the release.
 */
#include "platform/streams/sink.h"

#include <utility>

#include "platform/base/log.h"
#include "platform/tasks/workers.h"

namespace selvik::detail {
namespace {

void LogUnhandled(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const CancelledError&) {
        // Shutting down is no failure.
    } catch (...) {
        Log::Error("Unhandled stream error: " + ErrorText(error));
    }
}

class FunctionSource final : public Source {
public:
    explicit FunctionSource(std::function<void(const SinkPtr&)> start) : start(std::move(start)) {}

private:
    void Start(const SinkPtr& sink) override { start(sink); }

    std::function<void(const SinkPtr&)> start;
};

/// Gives the error of `call`, so that it can be passed on from outside the catch block.
template <class Call>
std::exception_ptr ErrorOf(Call&& call) {
    try {
        call();
        return nullptr;
    } catch (...) {
        return std::current_exception();
    }
}

}  // namespace

// `Handle` needs `weak_from_this`, which works only once a `shared_ptr` holds the sink, so `next`
// is told here and not in the constructor. If `next` is already released, the new sink is disposed
// at once.
SinkPtr Sink::Make(Handlers handlers, SinkPtr next) {
    auto sink = std::make_shared<Sink>(std::move(handlers), std::move(next));
    if (sink->next) sink->next->Own(sink->Handle());
    return sink;
}

Sink::Sink(Handlers handlers, SinkPtr next) : handlers(std::move(handlers)), next(std::move(next)) {}

Sink::~Sink() { Dispose(); }

template <class Call>
void Sink::Handling(Call&& call) {
    if (!next) return Guarded("Stream handler", call);
    if (const auto error = ErrorOf(call)) next->Fail(error);
}

void Sink::Emit(const void* value) {
    if (isClosed) return;
    if (handlers.value) {
        Handling([&] { handlers.value(value); });
    } else if (next) {
        next->Emit(value);
    }
}

void Sink::Fail(const std::exception_ptr& error) {
    // The error may be rethrown further on, and `std::rethrow_exception` must not get null.
    if (!error) return Fail(std::make_exception_ptr(std::logic_error("the stream failed without a reason")));
    if (isClosed.exchange(true)) return;
    if (handlers.error) {
        Handling([&] { handlers.error(error); });
    } else if (next) {
        next->Fail(error);
    } else {
        LogUnhandled(error);
    }
    Dispose();
}

void Sink::Complete() {
    if (isClosed.exchange(true)) return;
    if (handlers.completion) {
        Handling(handlers.completion);
    } else if (next) {
        next->Complete();
    }
    Dispose();
}

void Sink::Dispose() {
    isClosed = true;
    std::unique_lock lock(mutex);
    isReleased = true;
    // Taken out, and disposed without the lock, because the list holds this sink's own handles:
    // they call `Dispose` again, which then finds nothing left.
    const auto owned = std::exchange(resources, {});
    lock.unlock();
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) Guarded("Stream end", [&] { it->Dispose(); });
}

// Disposed entries are cleared out only when the vector is full. With room for 4 and 3 of them
// disposed, one stays and the new one becomes the second, without growth.
void Sink::Own(Subscription resource) {
    std::unique_lock lock(mutex);
    if (isReleased) {
        lock.unlock();
        return Guarded("Stream end", [&] { resource.Dispose(); });
    }
    // A long-lived stage must not collect every inner stream that it ever had.
    if (resources.size() == resources.capacity()) std::erase_if(resources, std::mem_fn(&Subscription::IsDisposed));
    resources.push_back(std::move(resource));
}

Subscription Sink::Handle() {
    Subscription handle([weak = weak_from_this()] {
        if (const auto sink = weak.lock()) sink->Dispose();
    });
    Own(handle);
    return handle;
}

void Source::Feed(const SinkPtr& sink) {
    // An error thrown after the sink has ended is dropped, since `Fail` does nothing on a closed
    // sink.
    if (const auto error = ErrorOf([&] { Start(sink); })) sink->Fail(error);
}

SourcePtr MakeSource(std::function<void(const SinkPtr&)> start) {
    return std::make_shared<FunctionSource>(std::move(start));
}

}  // namespace selvik::detail
