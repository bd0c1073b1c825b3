#pragma once

#include <memory>
#include <string>
#include <vector>

#include "service/events/live_schedule.h"

namespace selvik {

// The numbers of these two are the service's.
enum class EventType { LIVE = 1, TALKLIVE, TALK };
enum class EventEntryStatus { NONE = 1, APPLIED, WIN, LOSE };

/// What the service said of an event or an owned ticket.
struct EventFacts {
    int Id = 0;
    selvik::EventType EventType = EventType::LIVE;
    EventEntryStatus EntryStatus = EventEntryStatus::NONE;
    std::string Title;
    std::string Description;
    std::string CoverImageUrl;
    /// In coins.
    int Price = 0;
    bool HaveSendoff = false;
    bool HaveLottery = false;
    /// The service took applications when it replied.
    bool Accepting = false;

    std::optional<DateTime> SalesStartTime;
    std::optional<DateTime> SalesEndTime;
    std::optional<DateTime> LotteryTime;
    std::optional<DateTime> OpenTime;
    std::optional<DateTime> StartTime;
    std::optional<DateTime> ScheduledEndTime;
    /// Present only once it has ended.
    std::optional<DateTime> endTime;
    std::optional<DateTime> SendoffStartTime;

    /// An owned ticket has none.
    std::vector<std::shared_ptr<LiveSchedule>> Schedules;
    std::optional<int> eventScheduleId;
    /// The title of its downloadable content.
    std::string AssetCode;
    /// Of its venue's records in the master data.
    std::optional<int> ContentCode;
    std::string TicketPurchaseNote;
};

/// An event or an owned ticket. Its states follow the server's clock, so they move on without a new fetch. Pages and
/// popups share one object, and see each other's updates.
class LiveEvent : public EventFacts {
public:
    enum class TicketState { None, BeforeSale, InSale, AfterSale, Applied, BeforeOpen, Opened, Ended };
    enum class BadgeState { None, New, EntryTermWillEnd, EventDay, EventOpened, EventStarted };
    enum class RemainTimeState { None, WaitingStart, WaitingOpen };

    struct RemainTime {
        bool operator==(const RemainTime&) const = default;

        RemainTimeState state = RemainTimeState::None;
        int minutes = 0;
    };

    explicit LiveEvent(EventFacts facts);

    TicketState GetTicketState() const;
    TicketState GetTicketStateAsOwing() const { return GetTicketState(); }
    /// For the list of events on sale, where a talk goes by its slots.
    TicketState GetTicketStateAsSale() const;
    BadgeState GetBadgeState() const;
    RemainTime GetRemainTime() const;

    bool IsStarted() const;
    /// By the device's time zone.
    bool IsTodayEvent() const;
    bool IsLotteryDateDecided() const { return LotteryTime.has_value(); }
    bool ShouldCheckMicTest() const { return HasSchedule() || HaveSendoff; }
    bool ShouldShowTicketPurchaseNote() const { return !TicketPurchaseNote.empty(); }

    bool HasSchedule() const { return EventType == EventType::TALK; }
    // These three throw `std::logic_error` when the event has no such thing.
    bool HasPurchasableSchedule() const;
    LiveSchedule& GetSchedule(int scheduleId) const;
    /// The user's slot. Only an owned ticket and the event of a status have one.
    int EventScheduleId() const;

    void UpdateEntryStatus(EventEntryStatus status) { EntryStatus = status; }
    void UpdateAccepting(bool accepting) { Accepting = accepting; }
    void UpdateScheduleSalesStatus(int scheduleId, SalesStatus status) {
        GetSchedule(scheduleId).UpdateSalesStatus(status);
    }

private:
    bool isBeforeSale() const;
    bool isAfterSale() const;
    bool onSale() const;
    bool isBeforeOpen() const;
    bool isOpened() const;
    bool isAfterOpen() const;
    bool isBeforeStart() const;
    bool isSalesTermWillEndSoon() const;
    bool isNew() const;

    const bool onSaleWhenInstantiated;
};

}  // namespace selvik
