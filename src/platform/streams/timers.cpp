/*
 * Emits ticks from one list of entries that is stepped in the timer phase of the frame. An entry's
 * reference keeps its sink alive, so clearing the list at quit lets streams end without a
 * notification. The list has no lock, which is why `Ticks` adds to it through `SubscribeOnMain`.
 * Timeouts build on these ticks, while throttling just compares clock readings.
 */
#include "platform/streams/timers.h"

#include <cmath>
#include <limits>

#include "platform/base/clock.h"
#include "platform/base/immortal.h"
#include "platform/scene/frame.h"

namespace selvik {
namespace {

using detail::SinkPtr;

constexpr double ROUNDING = 1e-6;

class Ticker {
public:
    Ticker() {
        Frame::On(Frame::Phase::Timers, [this] { Step(); });
        Frame::On(Frame::Phase::Quit, [this] { std::exchange(entries, {}); });
    }

    void Add(SinkPtr sink, double period) {
        entries.push_back({std::move(sink), period, Clock::Time() + period, Clock::FrameNumber()});
    }

private:
    struct Entry {
        SinkPtr sink;
        double period;
        double due;
        std::int64_t addedInFrame;
    };

    void Step() {
        const double now = Clock::Time() + ROUNDING;
        // By index: a handler may add entries, and so may the end of one.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            auto& entry = entries[i];
            if (entry.sink->IsClosed()) {
                std::exchange(entry.sink, nullptr);
            } else if (entry.addedInFrame < Clock::FrameNumber() && now >= entry.due) {
                // Missed ticks merge into one and the due times stay on their grid: period 0.5,
                // due 2.0 and now 3.2 give 2.0 + 0.5 * 3 = 3.5. This precedes `Emit`, as a handler
                // that adds entries can move the vector and leave `entry` dangling.
                if (entry.period > 0) entry.due += entry.period * (1 + std::floor((now - entry.due) / entry.period));
                const Unit tick;
                entry.sink->Emit(&tick);
            }
        }
        // Only emptied slots are erased, so no sink is destroyed, and no handler runs, while the
        // vector is being rearranged.
        std::erase_if(entries, [](const Entry& entry) { return !entry.sink; });
    }

    std::vector<Entry> entries;
};

detail::SourcePtr Ticks(double period) {
    return detail::SubscribeOnMain(
        detail::MakeSource([period](const SinkPtr& sink) { Immortal<Ticker>().Add(sink, period); }));
}

}  // namespace

Observable<> Timer(double seconds) { return Interval(seconds).First(); }

Observable<> Interval(double seconds) { return Observable<>(Ticks(seconds)); }

Observable<> EveryFrame() { return Interval(0); }

detail::SourcePtr detail::Timeout(SourcePtr source, double seconds) {
    return MakeSource([=](const SinkPtr& next) {
        const auto alarm = std::make_shared<Subscription>();
        // Runs at the start and again on each value, so the limit is on the gap between values:
        // with 5 seconds, a value at 3 moves the deadline to 8.
        const auto wind = [=] {
            alarm->Dispose();
            const auto ring = [next](const void*) { next->Fail(std::make_exception_ptr(TimeoutError())); };
            const auto sink = Sink::Make({ring}, next);
            *alarm = sink->Handle();
            Ticks(seconds)->Feed(sink);
        };
        const auto pass = [=](const void* value) {
            wind();
            next->Emit(value);
        };
        wind();
        source->Feed(Sink::Make({pass}, next));
    });
}

detail::SourcePtr detail::ThrottleFirst(SourcePtr source, double seconds) {
    return MakeSource([=](const SinkPtr& next) {
        auto pass = [=, opensAt = std::numeric_limits<double>::lowest()](const void* value) mutable {
            const double now = Clock::RealTime();
            if (now < opensAt) return;
            // With 0.5 seconds, a value passed at 10.0 drops one at 10.3 and lets one at 10.5
            // through. Dropped values do not extend the wait.
            opensAt = now + seconds - ROUNDING;
            next->Emit(value);
        };
        source->Feed(Sink::Make({pass}, next));
    });
}

}  // namespace selvik
