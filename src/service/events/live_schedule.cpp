/*
 * Decides whether a time slot can be bought, from its last known status and the server's clock.
 */
#include "service/events/live_schedule.h"

#include "core/time/server_time.h"

namespace selvik {

bool IsNowBetween(std::optional<DateTime> start, std::optional<DateTime> end) {
    return start && end && DateTimeExtension::IsBetween(ServerTime::Now(), *start, *end);
}

LiveSchedule::LiveSchedule(int id, DateTime start, DateTime end, selvik::SalesStatus status,
                           std::optional<DateTime> salesStart, std::optional<DateTime> salesEnd)
    : Id(id),
      ScheduledStartTime(start),
      ScheduledEndTime(end),
      salesStatus(status),
      salesStartTime(salesStart),
      salesEndTime(salesEnd),
      onSaleWhenInstantiated(IsNowBetween(salesStart, salesEnd)) {}

// A slot built as UNAVAILABLE before the sales becomes purchasable once the clock enters the sales
// term. One built during the sales goes by its status alone, so SOLDOUT stays closed.
bool LiveSchedule::IsPurchasable() const {
    if (SalesStatus() == SalesStatus::AVAILABLE) return true;
    // A status from before the sales began says nothing about now.
    return !onSaleWhenInstantiated && IsNowBetween(salesStartTime, salesEndTime);
}

}  // namespace selvik
