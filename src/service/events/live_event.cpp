/*
 * Works out an event's ticket state, badge and countdown from the facts the service sent and the
 * server's clock at the moment of asking. Only one clock result is kept, whether the sales were on
 * at construction, so two calls a moment apart may differ. The small predicates treat an unknown
 * start as still ahead and an unknown end as not reached. The public getters combine them in order
 * of precedence, and the first match wins.
 */
#include "service/events/live_event.h"

#include <algorithm>
#include <ctime>

#include <fmt/format.h>

#include "core/time/server_time.h"

namespace selvik {
namespace {

using namespace std::chrono;
using ServerTime::Now;

constexpr days NEW_FOR{3};
constexpr days ENDS_SOON_WITHIN{3};
constexpr minutes OPEN_COUNTDOWN{30};

// Year and day of the year together, so that the same date in two different years does not compare
// equal.
std::pair<int, int> LocalDay(DateTime time) {
    const std::time_t count = floor<seconds>(time).time_since_epoch().count();
    std::tm local{};
    localtime_r(&count, &local);
    return {local.tm_year, local.tm_yday};
}

// Cuts toward zero: 29 min 59 s gives 29, and anything under a minute gives 0.
int WholeMinutes(microseconds span) { return static_cast<int>(duration_cast<minutes>(span).count()); }

}  // namespace

// The base is filled first, so the sales times read here are the members; `facts` has been moved
// from by then.
LiveEvent::LiveEvent(EventFacts facts)
    : EventFacts(std::move(facts)), onSaleWhenInstantiated(IsNowBetween(SalesStartTime, SalesEndTime)) {}

bool LiveEvent::isBeforeSale() const { return !SalesStartTime || Now() < *SalesStartTime; }
bool LiveEvent::isAfterSale() const { return SalesEndTime && Now() > *SalesEndTime; }
bool LiveEvent::isBeforeOpen() const { return !OpenTime || Now() < *OpenTime; }
bool LiveEvent::isOpened() const { return !isBeforeOpen() && !endTime; }
bool LiveEvent::isAfterOpen() const { return endTime && Now() > *endTime; }
bool LiveEvent::isBeforeStart() const { return !StartTime || Now() < *StartTime; }
bool LiveEvent::IsStarted() const { return !isBeforeStart() && !endTime; }
bool LiveEvent::IsTodayEvent() const { return StartTime && LocalDay(Now()) == LocalDay(*StartTime); }
// There is no lower bound, so an event whose sales have yet to begin is new too. With sales from
// noon on the 1st, it stops being new at noon on the 4th.
bool LiveEvent::isNew() const { return SalesStartTime && Now() < *SalesStartTime + NEW_FOR; }

bool LiveEvent::isSalesTermWillEndSoon() const {
    return Accepting && SalesEndTime && IsNowBetween(*SalesEndTime - ENDS_SOON_WITHIN, SalesEndTime);
}

// `Accepting` is false in any reply from before the sales, so such an event goes on sale by the clock alone.
bool LiveEvent::onSale() const {
    // If the sales were on at construction, `Accepting` can close them early and the end time
    // closes them in any case.
    return onSaleWhenInstantiated ? Accepting && !isAfterSale() : IsNowBetween(SalesStartTime, SalesEndTime);
}

LiveEvent::TicketState LiveEvent::GetTicketState() const {
    switch (EntryStatus) {
        case EventEntryStatus::NONE:
            // Tested first because onSale() is also false before the sales, which would then read
            // as AfterSale.
            if (isBeforeSale()) return TicketState::BeforeSale;
            return onSale() ? TicketState::InSale : TicketState::AfterSale;
        case EventEntryStatus::APPLIED:
            return TicketState::Applied;
        case EventEntryStatus::WIN:
            if (isBeforeOpen()) return TicketState::BeforeOpen;
            if (isOpened()) return TicketState::Opened;
            // An end time stops isOpened() at once, while isAfterOpen() waits for the clock to
            // pass it. With an end of 20:00:05 and a clock at 20:00:00 the result is None.
            return isAfterOpen() ? TicketState::Ended : TicketState::None;
        case EventEntryStatus::LOSE:
            return TicketState::AfterSale;
    }
    return TicketState::None;
}

LiveEvent::TicketState LiveEvent::GetTicketStateAsSale() const {
    if (!HasSchedule()) return GetTicketState();
    if (isBeforeSale()) return TicketState::BeforeSale;
    // A slot still to be had outranks one already bought: one PURCHASED and one AVAILABLE slot
    // give InSale while the sales are on. The HasSchedule() test above also keeps
    // HasPurchasableSchedule() from throwing.
    if (onSale() && HasPurchasableSchedule()) return TicketState::InSale;
    const bool ownsSlot = std::ranges::count(Schedules, SalesStatus::PURCHASED, &LiveSchedule::SalesStatus) > 0;
    return ownsSlot ? TicketState::Applied : TicketState::AfterSale;
}

LiveEvent::BadgeState LiveEvent::GetBadgeState() const {
    if (EntryStatus == EventEntryStatus::WIN) {
        // A started event normally counts as opened too, so the later stage has to be tested
        // first.
        if (IsStarted()) return BadgeState::EventStarted;
        if (isOpened()) return BadgeState::EventOpened;
        return IsTodayEvent() ? BadgeState::EventDay : BadgeState::None;
    }
    if (isSalesTermWillEndSoon()) return BadgeState::EntryTermWillEnd;
    return isNew() ? BadgeState::New : BadgeState::None;
}

LiveEvent::RemainTime LiveEvent::GetRemainTime() const {
    // isBeforeOpen() is also true for an unknown time, so `OpenTime` is tested separately before
    // it is dereferenced.
    if (OpenTime && isBeforeOpen()) {
        const auto left = *OpenTime - Now();
        // At 30 min 1 s the result is still empty; at exactly 30 min it is WaitingOpen with 30.
        return left <= OPEN_COUNTDOWN ? RemainTime{RemainTimeState::WaitingOpen, WholeMinutes(left)} : RemainTime();
    }
    // No limit applies here: opening at 18:00 for a 19:00 start gives 60 at 18:00.
    if (StartTime && isOpened() && isBeforeStart())
        return {RemainTimeState::WaitingStart, WholeMinutes(*StartTime - Now())};
    return {};
}

bool LiveEvent::HasPurchasableSchedule() const {
    if (!HasSchedule())
        throw std::logic_error(fmt::format("イベント{0}は時間帯の分かれたイベントではありません。", Id));
    return std::ranges::any_of(Schedules, &LiveSchedule::IsPurchasable);
}

// The slot is mutable although the method is const, because the list holds shared pointers. A
// change reaches everyone who holds the same slot.
LiveSchedule& LiveEvent::GetSchedule(int scheduleId) const {
    const auto found = std::ranges::find(Schedules, scheduleId, &LiveSchedule::Id);
    if (found == Schedules.end()) throw std::out_of_range(fmt::format("Event {} has no slot {}.", Id, scheduleId));
    return **found;
}

int LiveEvent::EventScheduleId() const {
    if (eventScheduleId) return *eventScheduleId;
    throw std::logic_error(
        "EventScheduleIdの取得に失敗しました。"
        "LiveEventからEventScheduleIdが取得できるのは所持チケット一覧APIとチケット詳細APIから取得した場合のみです。");
}

}  // namespace selvik
