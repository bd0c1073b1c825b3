/*
 * Builds sources out of other sources; nothing upstream starts until the result is fed. Where an
 * operator changes notifications, it puts a sink in front of `next` and feeds that to the source.
 * Values then run down from sink to sink, while disposal runs up, because `Sink::Make` lets `next`
 * own the new stage. State made inside a `MakeSource` function belongs to one subscription, and
 * what is captured outside it is shared.
 */
#include "platform/streams/operators.h"

#include "platform/streams/errors.h"

namespace selvik::detail {
namespace {

/// All subscriptions share an operator's function, so that its captures are not copied for each.
template <class Function>
std::shared_ptr<Function> Shared(Function function) {
    return std::make_shared<Function>(std::move(function));
}

// `attemptsLeft` includes the feed made here: with 3, two failures each feed the source again and
// the third reaches `next`. Zero or less acts as 1. A failed stage is disposed after its handler
// returns, so the next attempt starts before that.
void Attempt(const SourcePtr& source, const SinkPtr& next, int attemptsLeft) {
    const auto again = [=](const std::exception_ptr& error) {
        if (attemptsLeft <= 1) return next->Fail(error);
        Attempt(source, next, attemptsLeft - 1);
    };
    source->Feed(Sink::Make({.error = again}, next));
}

struct Contest {
    static constexpr int UNDECIDED = -1;

    // The first notification decides, be it a value, an error or a completion. If side 1 comes
    // first, `winner` goes from -1 to 1 and side 0 is disposed; later calls from side 1 fail the
    // exchange but read back 1, and so still pass.
    bool IsWonBy(int side) {
        int first = UNDECIDED;
        if (!winner.compare_exchange_strong(first, side)) return first == side;
        sides[1 - side].Dispose();
        return true;
    }

    std::atomic<int> winner = UNDECIDED;
    Subscription sides[2];
};

SinkPtr Enter(const std::shared_ptr<Contest>& contest, int side, const SinkPtr& next) {
    auto sink = Sink::Make({[=](const void* value) {
                                if (contest->IsWonBy(side)) next->Emit(value);
                            },
                            [=](const std::exception_ptr& error) {
                                if (contest->IsWonBy(side)) next->Fail(error);
                            },
                            [=] {
                                if (contest->IsWonBy(side)) next->Complete();
                            }},
                           next);
    contest->sides[side] = sink->Handle();
    return sink;
}

}  // namespace

Subscription Subscribe(SourcePtr source, Sink::Handlers handlers) {
    const auto sink = Sink::Make(std::move(handlers));
    auto subscription = sink->Handle();
    source->Feed(sink);
    return subscription;
}

SourcePtr Failing(std::exception_ptr error) {
    return MakeSource([=](const SinkPtr& sink) { sink->Fail(error); });
}

SourcePtr Empty() {
    return MakeSource([](const SinkPtr& sink) { sink->Complete(); });
}

SourcePtr Transform(SourcePtr source, std::function<void(const void*, Sink&)> step) {
    return MakeSource([source, step = Shared(std::move(step))](const SinkPtr& next) {
        source->Feed(Sink::Make({[=](const void* value) { (*step)(value, *next); }}, next));
    });
}

SourcePtr FlatMap(SourcePtr source, std::function<SourcePtr(const void*)> select) {
    return MakeSource([source, select = Shared(std::move(select))](const SinkPtr& next) {
        // Starts at 1 for the outer source. Two values raise it to 3, so `next` completes only
        // after the outer source and both inner ones have, in whatever order.
        const auto running = std::make_shared<std::atomic<int>>(1);
        const auto finishOne = [=] {
            if (--*running == 0) next->Complete();
        };
        const auto startOne = [=](const void* value) {
            ++*running;
            (*select)(value)->Feed(Sink::Make({.completion = finishOne}, next));
        };
        source->Feed(Sink::Make({.value = startOne, .completion = finishOne}, next));
    });
}

SourcePtr Catch(SourcePtr source, std::function<SourcePtr(std::exception_ptr)> recover) {
    return MakeSource([source, recover = Shared(std::move(recover))](const SinkPtr& next) {
        const auto goOn = [=](const std::exception_ptr& error) { (*recover)(error)->Feed(next); };
        source->Feed(Sink::Make({.error = goOn}, next));
    });
}

SourcePtr OnSubscribe(SourcePtr source, std::function<void()> action) {
    return MakeSource([source, action = std::move(action)](const SinkPtr& next) {
        action();
        source->Feed(next);
    });
}

SourcePtr Finally(SourcePtr source, std::function<void()> action) {
    return MakeSource([source, action = std::move(action)](const SinkPtr& next) {
        // Owned before the feed, so that the action also runs when the source ends or throws while
        // it starts.
        next->Own(Subscription(action));
        source->Feed(next);
    });
}

SourcePtr First(SourcePtr source) {
    return MakeSource([=](const SinkPtr& next) {
        // The flag is for a handler that makes the source emit again, or end, before `next` has completed.
        const auto isTaken = std::make_shared<std::atomic<bool>>(false);
        const auto take = [=](const void* value) {
            if (isTaken->exchange(true)) return;
            next->Emit(value);
            next->Complete();
        };
        const auto fail = [=](const std::exception_ptr& error) {
            // Without the check, a source that completes during `next->Emit(value)` would fail
            // `next` with `EmptyStreamError` before it could complete.
            if (!*isTaken) next->Fail(error);
        };
        source->Feed(Sink::Make({take, fail, [=] { fail(std::make_exception_ptr(EmptyStreamError())); }}, next));
    });
}

SourcePtr Retry(SourcePtr source, int attempts) {
    return MakeSource([=](const SinkPtr& next) { Attempt(source, next, attempts); });
}

SourcePtr Race(SourcePtr one, SourcePtr other) {
    return MakeSource([=](const SinkPtr& next) {
        const auto contest = std::make_shared<Contest>();
        // Both sides are entered before either is fed, since `one` may win during its own feed and
        // must find the other's handle to dispose. `second` is then closed, and `other` is never
        // started.
        const auto first = Enter(contest, 0, next);
        const auto second = Enter(contest, 1, next);
        one->Feed(first);
        if (!second->IsClosed()) other->Feed(second);
    });
}

}  // namespace selvik::detail
