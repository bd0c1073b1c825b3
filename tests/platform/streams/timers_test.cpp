/*
 * Drives the time-based operators by stepping frames and setting the clock forward, so no test
 * depends on real time. Sixty steps make one second, which is why the checks fall on frames 59 and
 * 60.
 */
#include "platform/streams/timers.h"

#include "platform/base/clock.h"
#include "platform/streams/subject.h"
#include "support/frames.h"
#include "support/stream_record.h"

namespace selvik {
namespace {

TEST(StreamTimers, FollowTheClockWithoutDrift) {
    const StreamRecord timer(Timer(1));
    int ticks = 0;
    // A period that is no whole number of frames.
    Interval(0.04).Subscribe([&] { ++ticks; });
    StepFrames(59);
    EXPECT_EQ(timer.text, "");
    StepFrames();
    EXPECT_EQ(timer.text, "* done");
    // The period is 2.4 frames. Counting anew from the frame of each tick would round it up to 3
    // and give 20 ticks in 60 frames; keeping the exact schedule gives 25.
    EXPECT_EQ(ticks, 25);

    // A jump of 60 seconds spans 1500 periods, yet the two frames after it may add at most two
    // ticks.
    Clock::Advance(60);
    StepFrames(2);
    EXPECT_LE(ticks, 27) << "a stall is not made up for";
}

TEST(StreamTimers, OneStartedInsideAFrameWaitsForTheNext) {
    // The timer fires in the first frame and only then subscribes to EveryFrame, whose first value
    // belongs to the frame after. The next two frames give the two stars.
    const StreamRecord record(Timer(0).FlatMap(EveryFrame));
    StepFrames();
    EXPECT_EQ(record.text, "");
    StepFrames(2);
    record.subscription.Dispose();
    StepFrames();
    EXPECT_EQ(record.text, "* *");
}

TEST(StreamTimers, TimeoutCountsFromTheLastValue) {
    Subject<int> source;
    const StreamRecord record(source.Timeout(1));
    const StreamRecord inTime(source.First().Timeout(1));
    StepFrames(50);
    source.Emit(1);
    // By now 109 frames have passed since the subscription but only 59 since the value, so there
    // is no timeout yet. The next frame makes it a full second.
    StepFrames(59);
    EXPECT_EQ(record.text, "1");
    StepFrames();
    source.Emit(2);
    EXPECT_EQ(record.text, "1 error: the operation has timed out");
    EXPECT_EQ(inTime.text, "1 done");
}

TEST(StreamTimers, ThrottleFirstDropsWhatFollowsTooSoon) {
    StepFrames();
    Subject<int> source;
    const StreamRecord record(source.ThrottleFirst(1));
    // The values come at 0, 0.5, 1, 1.5 and 2 seconds. Each one let through closes the gate for a
    // second, which leaves 0, 2 and 4.
    for (int i = 0; i < 5; ++i) {
        source.Emit(i);
        StepSeconds(0.5);
    }
    EXPECT_EQ(record.text, "0 2 4");
}

TEST(StreamTimers, WatchValueReportsChangesUntilReadingFails) {
    int value = 1;
    const StreamRecord record(WatchValue([&] { return value >= 0 ? value : throw std::runtime_error("gone"); }));
    // Repeated values are not reported again. Reading -1 throws and ends the watch, so the final 3
    // goes unseen.
    for (const int next : {1, 2, 2, 1, -1, 3}) {
        value = next;
        StepFrames();
    }
    EXPECT_EQ(record.text, "1 2 1 error: gone");
}

}  // namespace
}  // namespace selvik
