#pragma once

#include <optional>

#include "platform/base/clock.h"
#include "platform/streams/observable_value.h"

namespace selvik {

/// Of one time slot, for this user. The numbers are the service's.
enum class SalesStatus { UNAVAILABLE = 1, AVAILABLE, SOLDOUT, PURCHASED };

/// Whether both ends are known and the server's clock is between them, ends included.
bool IsNowBetween(std::optional<DateTime> start, std::optional<DateTime> end);

/// One time slot of an event that is sold by slot.
class LiveSchedule {
public:
    /// The sales times are the event's.
    LiveSchedule(int id, DateTime start, DateTime end, selvik::SalesStatus status, std::optional<DateTime> salesStart,
                 std::optional<DateTime> salesEnd);

    selvik::SalesStatus SalesStatus() const { return salesStatus.Get(); }
    ReadOnlyValue<selvik::SalesStatus> SalesStatusChanged() const { return salesStatus; }
    void UpdateSalesStatus(selvik::SalesStatus status) { salesStatus.Set(status); }
    bool IsPurchasable() const;

    const int Id;
    const DateTime ScheduledStartTime;
    const DateTime ScheduledEndTime;

private:
    ObservableValue<selvik::SalesStatus> salesStatus;
    const std::optional<DateTime> salesStartTime;
    const std::optional<DateTime> salesEndTime;
    const bool onSaleWhenInstantiated;
};

}  // namespace selvik
