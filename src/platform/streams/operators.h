#pragma once

#include "platform/streams/sink.h"
#include "platform/tasks/task.h"

// The untyped forms of the operators; `Observable` says what each does.
namespace selvik::detail {

Subscription Subscribe(SourcePtr source, Sink::Handlers handlers);

// operators.cpp
SourcePtr Failing(std::exception_ptr error);
SourcePtr Empty();
/// `step` takes each value, and emits what it likes to the next stage.
SourcePtr Transform(SourcePtr source, std::function<void(const void*, Sink&)> step);
SourcePtr FlatMap(SourcePtr source, std::function<SourcePtr(const void*)> select);
SourcePtr Catch(SourcePtr source, std::function<SourcePtr(std::exception_ptr)> recover);
SourcePtr OnSubscribe(SourcePtr source, std::function<void()> action);
SourcePtr Finally(SourcePtr source, std::function<void()> action);
SourcePtr First(SourcePtr source);
SourcePtr Retry(SourcePtr source, int attempts);
SourcePtr Race(SourcePtr one, SourcePtr other);

// timers.cpp
SourcePtr Timeout(SourcePtr source, double seconds);
SourcePtr ThrottleFirst(SourcePtr source, double seconds);

// scheduling.cpp
SourcePtr FromRoutine(std::function<Routine(SinkPtr)> make);
SourcePtr SubscribeOnWorker(SourcePtr source);
SourcePtr SubscribeOnMain(SourcePtr source);
SourcePtr ObserveOnMain(SourcePtr source, Copier copy);

/// Subscribes, and keeps how the stream ended. Destroying it unsubscribes.
class Outcome : public Wait {
public:
    /// Without `copy` no value is needed.
    Outcome(SourcePtr source, Copier copy);
    Outcome(const Outcome&) = delete;
    ~Outcome();

    bool IsOver() final;
    bool await_ready() { return IsOver(); }

    static void RefuseMainThread();
    void Block() const;

protected:
    /// Throws the stream's error, or `EmptyStreamError`.
    void* LastValue() const;

private:
    struct State;
    std::shared_ptr<State> state;
    Subscription subscription;
};

}  // namespace selvik::detail
