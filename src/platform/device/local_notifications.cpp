/*
 * Keeps notifications in order of due time and shows the due ones in the timers phase of a frame.
 */
#include "platform/device/local_notifications.h"

#include <map>

#include "platform/base/clock.h"
#include "platform/base/immortal.h"
#include "platform/scene/frame.h"

namespace selvik {
namespace {

struct Timetable {
    Timetable() {
        Frame::On(Frame::Phase::Timers, [this] {
            // The earliest is first, so the loop ends at one not yet due. `extract` takes it out
            // before `Show` runs, so none shows twice.
            while (!waiting.empty() && waiting.begin()->first <= Clock::RealTime())
                Device::Current().Show(std::move(waiting.extract(waiting.begin()).mapped()));
        });
    }

    /// By real time, since frame time falls behind when frames are slow.
    std::multimap<double, Notification> waiting;
};

}  // namespace

void LocalNotifications::Schedule(Notification notification, double afterSeconds) {
    Immortal<Timetable>().waiting.emplace(Clock::RealTime() + afterSeconds, std::move(notification));
}

void LocalNotifications::CancelAll() { Immortal<Timetable>().waiting.clear(); }

}  // namespace selvik
