/*
 * Counts what a hundred sets of live stream subscriptions allocate while frames pass.
 */
#include "figure.h"
#include "platform/streams/observable_value.h"
#include "platform/streams/timers.h"
#include "support/frames.h"

namespace selvik::bench {
namespace {

double SteadyAllocations() {
    ObservableValue<int> count;
    for (int i = 0; i < 100; ++i) {
        // Each of the hundred adds one, so the value keeps changing for the streams that read it.
        EveryFrame().Subscribe([&] { count.Set(count.Get() + 1); });
        Interval(0.1).Map([&] { return count.Get(); }).Subscribe([] {});
        WatchValue([&] { return count.Get(); }).Subscribe([] {});
    }
    count.ThrottleFirst(0.1).Subscribe([] {});
    // Stepped before counting, so first-time allocations stay out.
    StepFrames();
    return static_cast<double>(Allocations([] { StepFrames(60); }));
}

const Figure STEADY_ALLOCATIONS("streams.steady_allocations", AtMost(0), SteadyAllocations);

}  // namespace
}  // namespace selvik::bench
