/*
 * Moves the start of a stream or its notifications to another thread, and lets a caller wait for
 * its end. Changing where a subscription starts hands over the feed, in a closure that keeps
 * source and sink alive. Observing on the main thread hands over the notifications, with copies of
 * the values. `Outcome` has its handlers store the result in shared state and then set a signal.
 */
#include "platform/streams/errors.h"
#include "platform/streams/operators.h"
#include "platform/tasks/main_thread.h"
#include "platform/tasks/routine.h"
#include "platform/tasks/workers.h"

namespace selvik::detail {
namespace {

using RoutineMaker = std::function<Routine(SinkPtr)>;

// `make` is a by-value parameter, so the coroutine frame keeps the function, and with it a
// lambda's captures, alive while its routine runs.
Routine Drive(std::shared_ptr<RoutineMaker> make, SinkPtr sink) {
    std::exception_ptr error;
    try {
        co_await (*make)(sink);
    } catch (...) {
        error = std::current_exception();
    }
    error ? sink->Fail(error) : sink->Complete();
}

/// Holds a stage that belongs to the main thread. A worker that lets go of it last must not be the one that destroys
/// the handlers' captures or runs a `Finally`.
class MainThreadStage {
public:
    explicit MainThreadStage(SinkPtr sink) : sink(std::move(sink)) {}
    ~MainThreadStage() {
        MainThread::Run([sink = std::move(sink)] {});
    }

    template <class Notify>
    void Post(Notify notify) const {
        MainThread::Post([sink = sink, notify = std::move(notify)] { notify(*sink); });
    }

private:
    SinkPtr sink;
};

}  // namespace

SourcePtr FromRoutine(RoutineMaker make) {
    return SubscribeOnMain(MakeSource([make = std::make_shared<RoutineMaker>(std::move(make))](const SinkPtr& sink) {
        const auto routine = Routines::Prepare(Drive(make, sink));
        // Disposal may come from another thread, hence the hop to the main one. The stop is owned
        // before `Begin`, so that a handler that unsubscribes as the routine begins finds it in
        // place.
        sink->Own(Subscription([routine] { MainThread::Run([routine] { routine.Stop(); }); }));
        Routines::Begin(routine);
    }));
}

SourcePtr SubscribeOnWorker(SourcePtr source) {
    return MakeSource([=](const SinkPtr& sink) { Workers::Run([=] { source->Feed(sink); }); });
}

SourcePtr SubscribeOnMain(SourcePtr source) {
    return MakeSource([=](const SinkPtr& sink) {
        MainThread::Run([=] {
            if (!sink->IsClosed()) source->Feed(sink);
        });
    });
}

SourcePtr ObserveOnMain(SourcePtr source, Copier copy) {
    return MakeSource([=](const SinkPtr& next) {
        const auto stage = std::make_shared<MainThreadStage>(next);
        // This sink gets no `next`, which would be one more reference to the stage that a worker
        // might be the last to drop. The ownership is linked by hand below.
        const auto sink = Sink::Make(
            {[=](const void* value) { stage->Post([kept = copy(value)](Sink& to) { to.Emit(kept.get()); }); },
             [=](const std::exception_ptr& error) { stage->Post([error](Sink& to) { to.Fail(error); }); },
             [=] { stage->Post([](Sink& to) { to.Complete(); }); }});
        next->Own(sink->Handle());
        source->Feed(sink);
    });
}

struct Outcome::State {
    Copier copy;
    std::shared_ptr<void> last;
    std::exception_ptr error;
    Workers::Signal ended;
};

Outcome::Outcome(SourcePtr source, Copier copy) : state(std::make_shared<State>(copy)) {
    const auto keep = [state = state](const void* value) {
        if (state->copy) state->last = state->copy(value);
    };
    const auto end = [state = state](std::exception_ptr error = nullptr) {
        state->error = std::move(error);
        // Set last, so that whoever sees the signal finds `error` and `last` final.
        state->ended.Set();
    };
    subscription = Subscribe(std::move(source), {keep, end, end});
}

Outcome::~Outcome() {
    // One that has ended cleans up by itself, on the thread that ended it.
    if (!IsOver()) subscription.Dispose();
}

bool Outcome::IsOver() { return state->ended.IsSet(); }

void Outcome::RefuseMainThread() {
    if (MainThread::IsCurrent())
        throw std::logic_error("a blocking wait would stop the frame loop: use co_await, or subscribe on a worker");
}

void Outcome::Block() const { state->ended.Wait(); }

// With `copy`, a stream that completes after 1 and 2 gives 2, and one that fails after them throws
// its error. Without it, completion gives null.
void* Outcome::LastValue() const {
    if (state->error) std::rethrow_exception(state->error);
    if (state->copy && !state->last) throw EmptyStreamError();
    return state->last.get();
}

}  // namespace selvik::detail
