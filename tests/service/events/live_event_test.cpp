/*
 * Checks the sale, ticket and badge states of an event at exact moments of the server's clock. A
 * test edits the shared wire event, maps it with FetchAt and then reads the states, which are
 * computed anew from the server time at each reading. The time of the fetch matters as well,
 * because some flags in a reply count only if it came during the sales. The last test covers which
 * events and slots the mapper drops.
 */
#include <gmock/gmock.h>

#include "core/time/server_time.h"
#include "service/events/event_mapper.h"
#include "support/stream_record.h"

namespace selvik {
namespace {

using namespace std::chrono;
using Entry = api::SelvikEventEntryStatus;
using Slot = api::ScheduleSalesStatus;
using Ticket = LiveEvent::TicketState;
using Badge = LiveEvent::BadgeState;
using Remain = LiveEvent::RemainTimeState;

constexpr DateTime SALES_START = sys_days(2030y / 1 / 1);
constexpr DateTime SALES_END = SALES_START + days(10);
/// 01:00 on the 21st in Japan.
constexpr DateTime START = sys_days(2030y / 1 / 20) + 16h;
// This is 15:40 UTC, or 00:40 on the 21st in Japan, so opening and start share a Japanese calendar
// day.
constexpr DateTime OPEN = START - 20min;
constexpr microseconds TICK{1};

class LiveEventStates : public testing::Test {
protected:
    LiveEventStates() {
        // POSIX writes offsets with the sign reversed, so JST-9 means nine hours ahead of UTC. The
        // event-day badge depends on the local date, and tzset makes the C library take up the new
        // zone.
        setenv("TZ", "JST-9", 1);
        tzset();
        Clock::TakeOver(SALES_START);
    }

    // The clock is set before mapping because the event remembers whether the reply came during
    // the sales. It stays at this moment afterwards, which also affects events fetched earlier.
    std::shared_ptr<LiveEvent> FetchAt(DateTime now) {
        ServerTime::SetTime(now);
        return EventMapper::Map(wire);
    }
    void MakeTalk(std::vector<Slot> statuses) {
        wire.Type = api::SelvikEventType::TALK;
        wire.Schedules->clear();
        // Slots get the ids 1, 2, 3 and so on in the order given, and the tests look them up by
        // these ids.
        for (int id = 1; const Slot status : statuses)
            wire.Schedules->push_back({.Id = id++, .ScheduledStartTime = START, .SalesStatus = status});
    }

    api::SelvikEvent wire{.Id = 1,
                          .Price = 500,
                          .Type = api::SelvikEventType::LIVE,
                          .SalesStartTime = SALES_START,
                          .SalesEndTime = SALES_END,
                          .OpenTime = OPEN,
                          .StartTime = START,
                          .EntryStatus = Entry::NONE,
                          .Accepting = true,
                          .Schedules = std::vector<api::EventSchedule>()};
};

TEST_F(LiveEventStates, FollowTheServersClock) {
    struct Row {
        Entry entry;
        DateTime now;
        Ticket ticket;
        Badge badge;
        LiveEvent::RemainTime remain;
    };
    // Both ends of the sales count as in sale; one microsecond outside changes the state. The New
    // badge is gone exactly three days after the start, and the closing badge begins exactly three
    // days before the end. One tick before 00:00 in Japan there is no badge, while at 00:09:59 it
    // is the event day, although both moments fall on the 20th in UTC. The remaining time appears
    // 30 minutes before opening and is cut to whole minutes, so 59 seconds give 0.
    const Row rows[] = {
        {Entry::NONE, SALES_START - TICK, Ticket::BeforeSale, Badge::New},
        {Entry::NONE, SALES_START, Ticket::InSale, Badge::New},
        {Entry::NONE, SALES_START + days(3), Ticket::InSale, Badge::None},
        {Entry::NONE, SALES_END - days(3), Ticket::InSale, Badge::EntryTermWillEnd},
        {Entry::NONE, SALES_END, Ticket::InSale, Badge::EntryTermWillEnd},
        {Entry::NONE, SALES_END + TICK, Ticket::AfterSale, Badge::None},
        {Entry::APPLIED, SALES_START, Ticket::Applied, Badge::New},
        {Entry::LOSE, SALES_START, Ticket::AfterSale, Badge::New},
        {Entry::WIN, START - 1h - TICK, Ticket::BeforeOpen, Badge::None},
        {Entry::WIN, OPEN - 30min - 1s, Ticket::BeforeOpen, Badge::EventDay},
        {Entry::WIN, OPEN - 30min, Ticket::BeforeOpen, Badge::EventDay, {Remain::WaitingOpen, 30}},
        {Entry::WIN, OPEN - 59s, Ticket::BeforeOpen, Badge::EventDay, {Remain::WaitingOpen, 0}},
        {Entry::WIN, OPEN, Ticket::Opened, Badge::EventOpened, {Remain::WaitingStart, 20}},
        {Entry::WIN, START, Ticket::Opened, Badge::EventStarted},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(&row - rows);
        wire.EntryStatus = row.entry;
        const auto event = FetchAt(SALES_START);
        // The event was fetched at the start of the sales and is read at the row's time, so the
        // states must follow the clock without another fetch.
        ServerTime::SetTime(row.now);
        EXPECT_EQ(event->GetTicketStateAsSale(), row.ticket);
        EXPECT_EQ(event->GetBadgeState(), row.badge);
        EXPECT_EQ(event->GetRemainTime(), row.remain);
    }

    // The entry status is still WIN from the last row. The end itself does not yet count as ended;
    // one tick later does.
    wire.EndTime = START + 1h;
    EXPECT_EQ(FetchAt(START + 1h)->GetTicketState(), Ticket::None);
    EXPECT_EQ(FetchAt(START + 1h + TICK)->GetTicketState(), Ticket::Ended);
}

TEST_F(LiveEventStates, TrustAReplyOnlyWhenItCameDuringTheSales) {
    wire.Accepting = false;
    // The second fetch moves the clock to the start of the sales, so both events are read at the
    // same moment. They differ only in when their refusal arrived, and the one from an hour before
    // is ignored.
    const auto earlyLive = FetchAt(SALES_START - 1h), currentLive = FetchAt(SALES_START);
    EXPECT_EQ(earlyLive->GetTicketState(), Ticket::InSale);
    EXPECT_EQ(currentLive->GetTicketState(), Ticket::AfterSale);

    MakeTalk({Slot::UNAVAILABLE});
    const auto earlyTalk = FetchAt(SALES_START - 1h);
    EXPECT_FALSE(earlyTalk->HasPurchasableSchedule());
    // This fetch also advances the clock, which is why the earlier talk turns purchasable on the
    // next line without having been changed itself.
    EXPECT_FALSE(FetchAt(SALES_START)->HasPurchasableSchedule());
    EXPECT_TRUE(earlyTalk->HasPurchasableSchedule());
}

TEST_F(LiveEventStates, ATalkGoesByItsSlots) {
    wire.EntryStatus = Entry::WIN;
    // The event's own WIN has no effect on a talk. One available slot keeps it in sale even beside
    // a purchased one; failing that, a purchased slot makes it applied.
    const std::pair<std::vector<Slot>, Ticket> rows[] = {{{}, Ticket::AfterSale},
                                                         {{Slot::SOLDOUT}, Ticket::AfterSale},
                                                         {{Slot::SOLDOUT, Slot::PURCHASED}, Ticket::Applied},
                                                         {{Slot::PURCHASED, Slot::AVAILABLE}, Ticket::InSale}};
    for (const auto& [slots, state] : rows) {
        MakeTalk(slots);
        EXPECT_EQ(FetchAt(SALES_START)->GetTicketStateAsSale(), state) << slots.size();
    }

    const auto talk = FetchAt(SALES_START);
    // The wire still holds the last row, so slot 2 is available. The stream gives the current
    // status on subscribing, 2, and then the update, 3.
    const StreamRecord row(talk->GetSchedule(2).SalesStatusChanged().Map([](auto status) { return int(status); }));
    talk->UpdateScheduleSalesStatus(2, SalesStatus::SOLDOUT);
    EXPECT_EQ(row.text, "2 3");
    // With slot 2 sold out, the purchased slot 1 decides the state.
    EXPECT_EQ(talk->GetTicketStateAsSale(), Ticket::Applied);
    EXPECT_THROW(talk->GetSchedule(3), std::logic_error);
    EXPECT_THROW(talk->EventScheduleId(), std::logic_error);
}

TEST_F(LiveEventStates, AListLeavesOutWhatCannotBeMapped) {
    MakeTalk({Slot::AVAILABLE, Slot(9), Slot::AVAILABLE, Slot::AVAILABLE});
    // Slot 2 already has an unknown status and slot 3 now loses its start time, so ids 1 and 4
    // remain. This has to precede the copies below for them to share the damage.
    wire.Schedules->at(2).ScheduledStartTime.reset();
    std::vector events(7, wire);
    events[1].Type = api::SelvikEventType(4);
    events[2].EntryStatus = {};
    events[3].Id.reset();
    events[4].Price.reset();
    events[5].Schedules.reset();
    events[6].Id = 6;

    // Events 1 to 5 are each broken in one way and are skipped; 0 and 6 survive. Mapping a broken
    // event on its own throws instead.
    const auto mapped = EventMapper::Map(events);
    ASSERT_EQ(mapped.size(), 2u);
    EXPECT_EQ(mapped[1]->Id, 6);
    ASSERT_EQ(mapped[0]->Schedules.size(), 2u);
    EXPECT_EQ(mapped[0]->Schedules[1]->Id, 4);
    EXPECT_THAT([&] { EventMapper::Map(events[1]); },
                testing::ThrowsMessage<std::invalid_argument>("不明なEventTypeです"));
    EXPECT_TRUE(EventMapper::Map(api::List<api::SelvikEvent>()).empty());
}

}  // namespace
}  // namespace selvik
