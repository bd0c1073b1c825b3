/*
 * Runs streams through their operators and compares what a subscriber saw, written as text by
 * StreamRecord: the values in order, then "done" or the error. Two small sources, one that
 * completes and one that throws, feed most of the operator table, and subjects are used where a
 * test has to choose the moment of a value or an ending. The later tests join streams to routines
 * in both directions, and the last one checks that subscriptions release their captures.
 */
#include "platform/streams/observable.h"

#include <gmock/gmock.h>

#include "platform/scene/frame.h"
#include "platform/streams/subject.h"
#include "platform/streams/timers.h"
#include "platform/tasks/routine.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/stream_record.h"

namespace selvik {
namespace {

using Numbers = Observable<int>;
using testing::ElementsAre;
using testing::HasSubstr;

const std::runtime_error BOOM("boom");

// Emits once more after completing. No expected text contains a 3, so each use of this source also
// checks that nothing passes after the end.
Numbers OneTwo() {
    return Numbers::Create([](const Observer<int>& observer) {
        observer.Emit(1);
        observer.Emit(2);
        observer.Complete();
        observer.Emit(3);
    });
}

// The exception leaves the function instead of going through the observer's Fail, and subscribers
// must still receive it as the stream's error.
Numbers OneThenBoom() {
    return Numbers::Create([](const Observer<int>& observer) {
        observer.Emit(1);
        throw BOOM;
    });
}

TEST(Observable, OperatorsPassOnValuesErrorsAndCompletion) {
    // Two rows worth tracing: FlatMap(OneTwo) starts the inner stream once for each of the two
    // outer values, which gives 1 2 twice but a single "done". Retry(3) means three subscriptions
    // in total, not three more after the first, hence 1 1 1 and then the error.
    const std::pair<Numbers, std::string> cases[] = {
        {OneTwo(), "1 2 done"},
        {OneThenBoom(), "1 error: boom"},
        {OneTwo().Map([](int n) { return n * 10; }).Filter([](int n) { return n > 10; }), "20 done"},
        {OneTwo().Map([](int n) { return n < 2 ? n : throw BOOM; }), "1 error: boom"},
        {OneTwo().Do([] { throw BOOM; }), "error: boom"},
        {OneTwo().OnSubscribe([] { throw BOOM; }), "error: boom"},
        {OneTwo().FlatMap(OneTwo), "1 2 1 2 done"},
        {OneTwo().FlatMap(OneThenBoom), "1 error: boom"},
        {OneThenBoom().Catch([] { return Just(7); }), "1 7 done"},
        {OneThenBoom().Catch<TimeoutError>([] { return Just(7); }), "1 error: boom"},
        {Numbers::Fail(TimeoutError()).Catch<TimeoutError>([](const TimeoutError&) { return Just(7); }), "7 done"},
        {Numbers::Fail(TimeoutError()).Catch([]() -> Numbers { throw BOOM; }), "error: boom"},
        {OneThenBoom().First(), "1 done"},
        {Numbers::Empty().First(), "error: the stream completed without a value"},
        {OneThenBoom().Retry(3), "1 1 1 error: boom"},
        {OneTwo().Retry(3), "1 2 done"},
        {Just(5).Race(OneTwo()), "5 done"},
    };
    int row = 0;
    for (const auto& [stream, expected] : cases) {
        SCOPED_TRACE(row++);
        EXPECT_EQ(StreamRecord(stream).text, expected);
        // A stream is a recipe that starts afresh for each subscriber. An operator that kept its
        // state in the stream, such as a used-up retry count, would fail only here.
        EXPECT_EQ(StreamRecord(stream).text, expected) << "on a second subscription";
    }
}

TEST(Observable, FlatMapCompletesAfterItsLastInnerStream) {
    Subject<int> inner;
    // The outer stream has already completed when this returns, leaving two subscriptions to the
    // same subject. One value therefore arrives twice, and "done" has to wait for the inner
    // streams.
    const StreamRecord record(OneTwo().FlatMap([&] { return Numbers(inner); }));
    inner.Emit(5);
    EXPECT_EQ(record.text, "5 5");
    inner.Complete();
    EXPECT_EQ(record.text, "5 5 done");
}

TEST(Observable, FinallyRunsOnceAfterTheHandlersHoweverItEnds) {
    using Owned = std::unique_ptr<Subject<>>;
    // Four ways to end: completion, error, disposal by the subscriber and destruction of the
    // source. The last two call neither the error nor the completion handler, yet the Finally
    // actions must still run.
    const std::pair<void (*)(Owned&, Subscription), std::string> cases[] = {
        {[](Owned& source, Subscription) { source->Complete(); }, "start done inner outer"},
        {[](Owned& source, Subscription) { source->Fail(BOOM); }, "start error inner outer"},
        {[](Owned&, Subscription subscription) { subscription.Dispose(); }, "start inner outer"},
        {[](Owned& source, Subscription) { source.reset(); }, "start inner outer"},
    };
    for (const auto& [end, expected] : cases) {
        std::string order;
        auto source = std::make_unique<Subject<>>();
        // The Finally nearest the source runs first, and both come after the subscriber's own
        // handler.
        const auto subscription = source->OnSubscribe([&] { order += "start"; })
                                      .Finally([&] { order += " inner"; })
                                      .Finally([&] { order += " outer"; })
                                      .Subscribe([] {}, [&](auto) { order += " error"; }, [&] { order += " done"; });
        end(source, subscription);
        EXPECT_TRUE(subscription.IsDisposed());
        // Disposing of an ended subscription must do nothing; a second run of the Finally actions
        // would lengthen the text compared below.
        subscription.Dispose();
        EXPECT_EQ(order, expected);
    }
}

TEST(Observable, RaceDropsTheLoser) {
    Subject<int> slow;
    Subject<int> fast;
    bool isDropped = false;
    // The first stream to emit wins. The other is unsubscribed at that moment, which its Finally
    // makes visible, so its later error cannot reach the record.
    const StreamRecord record(slow.Finally([&] { isDropped = true; }).Race(fast));
    fast.Emit(1);
    EXPECT_TRUE(isDropped);
    slow.Fail(BOOM);
    fast.Emit(2);
    EXPECT_EQ(record.text, "1 2");
}

TEST(Observable, LogsAnErrorThatNobodyHandles) {
    const LogCapture log;
    // The first subscription has no error handler and the second has one that ignores the error.
    // Exactly one line in the log shows that the handled error is not reported as well.
    OneThenBoom().Subscribe();
    OneThenBoom().Subscribe([] {}, [](auto) {});
    EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("boom")));
}

// The observer is taken by value, so that the coroutine frame holds its own copy. A reference
// could dangle by the time the routine resumes in the next frame.
Routine EmitThenThrow(Observer<int> observer) {
    co_await NextFrame();
    observer.Emit(1);
    throw BOOM;
}

Task<int> SevenLater(bool* hasRun) {
    co_await NextFrame();
    *hasRun = true;
    co_return 7;
}

TEST(Observable, FollowsARoutineAndStopsItOnDisposal) {
    bool keptHasRun = false;
    bool droppedHasRun = false;
    const StreamRecord failing(Numbers::FromRoutine(EmitThenThrow));
    const StreamRecord kept(Numbers::FromRoutine([&] { return SevenLater(&keptHasRun); }));
    // Disposed of before any frame is stepped, so the routine is still at its first wait and must
    // never reach the line that sets the flag.
    Numbers::FromRoutine([&] { return SevenLater(&droppedHasRun); }).Subscribe().Dispose();
    StepFrames();
    EXPECT_EQ(failing.text, "1 error: boom");
    EXPECT_EQ(kept.text, "7 done");
    EXPECT_FALSE(droppedHasRun);
}

// Writes the outcome of awaiting a stream into the result, be it a value or an error message. The
// first await shows that an empty stream without a value type simply ends; if it threw, the result
// would never hold the number.
Routine AwaitInto(Numbers stream, std::string* result) {
    try {
        co_await Observable<>::Empty();
        *result = std::to_string(co_await stream);
    } catch (const std::exception& error) {
        *result = error.what();
    }
}

TEST(Observable, AwaitingGivesTheLastValueOrThrows) {
    const std::pair<Numbers, std::string> cases[] = {
        {OneTwo(), "2"}, {OneThenBoom(), "boom"}, {Numbers::Empty(), EmptyStreamError().what()}};
    for (const auto& [stream, expected] : cases) {
        std::string atOnce;
        std::string later;
        Routines::Start(AwaitInto(stream, &atOnce));
        // Delivery through ObserveOnMain waits for a frame, so this result is still empty after
        // Start, whereas the direct one is there at once.
        Routines::Start(AwaitInto(stream.ObserveOnMain(), &later));
        EXPECT_EQ(atOnce, expected);
        EXPECT_EQ(later, "");
        StepFrames();
        EXPECT_EQ(later, expected);
    }
}

TEST(Observable, StoppingTheAwaitingRoutineUnsubscribes) {
    Subject<int> never;
    bool hasEnded = false;
    std::string result;
    // The subject never emits, so only the stopping of the routine can end the subscription that
    // its await holds.
    Routines::Start(AwaitInto(never.Finally([&] { hasEnded = true; }), &result)).Stop();
    EXPECT_TRUE(hasEnded);
}

TEST(Observable, NothingKeepsItselfAlive) {
    auto token = std::make_shared<int>();
    const std::weak_ptr<int> weak = token;
    {
        Subject<int> source;
        // The inner stream refers back to the source it is subscribed to, which makes a cycle of
        // ownership easy to create.
        source.Retry(2).Race(source).FlatMap([inner = Numbers(source)] { return inner; }).Subscribe([token] {});
        source.Emit(1);
        source.Timeout(9).ObserveOnMain().Subscribe([token] {});
        WatchValue([token] { return 0; }).Subscribe([token] {});
        Numbers::FromRoutine(EmitThenThrow).Subscribe([token] {});
    }
    // Drops the test's own reference. From here the captures in the handlers are all that could
    // keep the token alive.
    token.reset();
    // The block stepped no frame, so the routine started in it is still at its first wait. The
    // shutdown has to let go of such pending work together with its captures.
    Frame::Shutdown();
    EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace selvik
