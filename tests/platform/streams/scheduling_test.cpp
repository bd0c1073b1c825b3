/*
 * Exercises the traffic between the main thread and the workers: streams that run on one and
 * deliver on the other, blocking waits, posted functions and routines that await a worker. The
 * test body is itself the main thread, and frames pass only when it steps them, so a worker
 * waiting for a frame stays blocked until then. Several tests use this to hold workers at a known
 * point. Others shut the frame loop down while workers wait and then check that the pool still
 * serves new work.
 */
#include <latch>
#include <mutex>
#include <thread>

#include <gmock/gmock.h>

#include "platform/scene/frame.h"
#include "platform/streams/timers.h"
#include "platform/tasks/main_thread.h"
#include "platform/tasks/routine.h"
#include "platform/tasks/workers.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/stream_record.h"

namespace selvik {
namespace {

using Numbers = Observable<int>;

// Needs a frame to finish, so whoever waits for it depends on the main thread being free to step.
Task<int> OneOnTheMainThread() {
    EXPECT_TRUE(MainThread::IsCurrent());
    co_await NextFrame();
    co_return 1;
}

/// Waits for the main thread while it holds a lock that all its kind need.
Numbers SerialisedCall() {
    static std::mutex oneAtATime;
    const auto call = [](const Observer<int>& observer) {
        const std::scoped_lock lock(oneAtATime);
        // The lock is held during this wait. Other calls queue up behind it on their own workers,
        // so the pool is full of blocked threads while one call is waiting for a frame.
        observer.Emit(Numbers::FromRoutine(OneOnTheMainThread).Wait());
        observer.Complete();
    };
    return Numbers::Create(call).SubscribeOnWorker().ObserveOnMain();
}

/// Returns when `count` workers have begun to wait for a frame, which only the caller can give them.
void StartWaitingWorkers(int count, std::atomic<int>& cancelled) {
    // Shared with the workers, because the last one may still be inside count_down when the wait
    // below returns and this function leaves.
    const auto started = std::make_shared<std::latch>(count);
    for (int i = 0; i < count; ++i) {
        Workers::Run([started, &cancelled] {
            started->count_down();
            EXPECT_THROW(SerialisedCall().Wait(), CancelledError);
            // Begins only after the wait above has been cancelled, so a wait that starts once the
            // shutdown is under way must be cancelled too.
            EXPECT_THROW(Timer(1).Wait(), CancelledError);
            ++cancelled;
        });
    }
    started->wait();
}

TEST(StreamThreads, EmitThenFailCrossesToTheMainThreadInOrder) {
    const auto work = Observable<std::string>::Create([](const Observer<std::string>& observer) {
        EXPECT_FALSE(MainThread::IsCurrent());
        observer.Emit("a value too long to be stored inline");
        // Follows the value immediately, so both are likely to be in transit together; the error
        // must not overtake the value.
        observer.Fail(std::runtime_error("boom"));
    });
    const StreamRecord record(
        work.SubscribeOnWorker().ObserveOnMain().Do([] { EXPECT_TRUE(MainThread::IsCurrent()); }));
    ASSERT_TRUE(StepUntil([&] { return record.hasEnded; }));
    EXPECT_EQ(record.text, "a value too long to be stored inline error: boom");
}

TEST(StreamThreads, WorkersThatWaitForWorkersDoNotDeadlock) {
    // Each run blocks one worker on two further calls that need workers themselves. It yields 1 +
    // 1 = 2, so twenty runs add 40, and the second round brings the running sum to 80.
    const auto check = Just().Map([] { return SerialisedCall().Wait() + SerialisedCall().Timeout(1000).Wait(); });
    int sum = 0;
    // Twice, so that the pool has shrunk in between.
    for (const int expected : {40, 80}) {
        // The sum needs no lock, since ObserveOnMain makes the handler run on the main thread.
        for (int i = 0; i < 20; ++i) check.SubscribeOnWorker().ObserveOnMain().Subscribe([&](int n) { sum += n; });
        ASSERT_TRUE(StepUntil([&] { return sum == expected; }));
    }
}

TEST(StreamThreads, UnsubscribingStopsTheDeliveryButNotTheWork) {
    std::latch disposed(1);
    bool hasWorked = false;
    bool isReleased = false;
    // The deleter of a shared pointer runs even when the pointer is null, so this reports when the
    // last copy goes, and on which thread. Captures of a main thread handler must be released
    // there and not on the worker.
    std::shared_ptr<void> capture(nullptr, [&](void*) { isReleased = MainThread::IsCurrent(); });
    const auto work = Numbers::Create([&](const Observer<int>& observer) {
        // Holds the worker back until the subscription has been disposed of, so that the value is
        // certain to come too late.
        disposed.wait();
        hasWorked = true;
        observer.Emit(1);
    });
    work.SubscribeOnWorker().ObserveOnMain().Subscribe([capture = std::move(capture)] { ADD_FAILURE(); }).Dispose();
    disposed.count_down();
    ASSERT_TRUE(StepUntil([&] { return isReleased; }));
    EXPECT_TRUE(hasWorked);
}

TEST(StreamThreads, ABlockingWaitOnTheMainThreadIsRefusedBeforeAnythingStarts) {
    // Waiting here would block the very thread that others need. The refusal must come before the
    // subscription, or the OnSubscribe action would fail the test.
    EXPECT_THROW(Just().OnSubscribe([] { ADD_FAILURE(); }).Wait(), std::logic_error);
}

TEST(StreamThreads, ShutdownCancelsWaitsAndLeavesThePoolUsable) {
    const LogCapture log;
    std::atomic<int> cancelled = 0;
    StartWaitingWorkers(6, cancelled);
    Frame::Shutdown();
    // Read straight after the shutdown with no further waiting, so Shutdown may return only when
    // the cancelled workers have counted themselves.
    EXPECT_EQ(cancelled, 6);
    EXPECT_THAT(log.Lines(), testing::IsEmpty());

    // The same kind of call as those just cancelled. It succeeds only if they gave up the lock and
    // the pool still takes work.
    const StreamRecord record(SerialisedCall());
    ASSERT_TRUE(StepUntil([&] { return record.hasEnded; }));
    EXPECT_EQ(record.text, "1 done");
}

// The check is that this test's process ends, and ends well.
TEST(StreamThreads, TheProcessCanExitWhileWorkersWait) {
    // Static because the workers still hold a reference to it after this test has returned.
    static std::atomic<int> cancelled = 0;
    StartWaitingWorkers(6, cancelled);
}

// Both the function's capture and its result are move-only here, so neither may be copied on the
// way to the worker and back. The second await throws on the worker, and the exception has to
// surface in the routine.
Routine Decode(std::string* result) {
    *result = *co_await OnWorker([input = std::make_unique<std::string>("decoded")]() mutable {
        EXPECT_FALSE(MainThread::IsCurrent());
        return std::move(input);
    });
    try {
        co_await OnWorker([] { throw std::runtime_error(", then boom"); });
    } catch (const std::runtime_error& error) {
        *result += error.what();
    }
}

TEST(WorkerThreads, ARoutineGetsTheResultOrTheErrorOfItsFunction) {
    std::string abandoned;
    // Stopped while its function may already be running. The routine must not resume, so nothing
    // is written to its result.
    Routines::Start(Decode(&abandoned)).Stop();
    std::vector<std::string> results(10);
    for (auto& result : results) Routines::Start(Decode(&result));
    EXPECT_TRUE(StepUntil([&] { return std::ranges::count(results, "decoded, then boom") == 10; }));
    EXPECT_EQ(abandoned, "");
}

TEST(MainThread, RunsPostsInOrderAndThoseOfAPostInTheNextFrame) {
    const LogCapture log;
    std::string order;
    std::thread([&] {
        // Called from another thread, this waits for a frame like a post. The function inside
        // posts c while the frame's posts are being run, which puts c in the following frame,
        // after b.
        MainThread::Run([&] {
            MainThread::Post([&] { order += 'c'; });
            order += 'a';
            // The exception is logged and must not keep b from running in the same frame.
            throw std::runtime_error("boom");
        });
        MainThread::Post([&] { order += 'b'; });
    }).join();
    EXPECT_EQ(order, "");
    StepFrames();
    EXPECT_EQ(order, "ab");
    StepFrames();
    EXPECT_EQ(order, "abc");
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace selvik
