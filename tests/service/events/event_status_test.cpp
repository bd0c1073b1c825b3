/*
 * Checks how replies about events become the status, ticket and entry objects the app works with.
 * The first test builds EventStatus by hand to pin down its queue arithmetic; the others send
 * requests to the fake server, altering its data or its replies beforehand. The observables are
 * created once and awaited repeatedly, so a change on the server shows up at the next Await.
 * Replies that cannot be mapped have to end in std::invalid_argument.
 */
#include <gmock/gmock.h>

#include "service/clients/event_service_api_client.h"
#include "service/events/event_mapper.h"
#include "service/events/event_status_mapper.h"
#include "service/events/live_event_repository.h"
#include "service/wiring/implements_factory.h"
#include "support/service_test.h"

namespace selvik {
namespace {

using EventsThread = ServiceTest;
using APICommon::CreateApiObservable;

TEST(EventStatus, CountsThePlacesAhead) {
    using Number = std::optional<int>;
    struct Row {
        Number liveRoom, talkServed, sendoffRoom, sendoffServed;
        std::string expected;
    };
    // Nearness is the room number minus the number served. For the send-off, 45 - 15 = 30 is still
    // too far and 45 - 16 = 29 is near; for the talk, 20 - 10 = 10 is too far and 20 - 11 = 9 is
    // near. A number already passed stays near, and the greeting is over at 46 of 45 or 21 of 20.
    // Where any send-off data exists, a passed talk alone does not end the greeting. The last row
    // has a difference that does not fit an int.
    const Row rows[] = {
        {1, {}, {}, {}, ""},
        {1, {}, 45, 15, ""},
        {1, {}, 45, 16, "sendoff "},
        {1, {}, 45, 45, "sendoff "},
        {1, {}, 45, 46, "sendoff over"},
        {20, 10, {}, {}, ""},
        {20, 11, {}, {}, "talk "},
        {20, 21, {}, {}, "talk over"},
        {20, 21, 45, 0, "talk "},
        {20, 21, {}, 46, "talk "},
        {{}, 21, {}, {}, ""},
        {INT_MAX, INT_MIN, {}, {}, ""},
    };
    const auto room = [](Number number) { return number ? std::optional(EventRoom{.Number = *number}) : std::nullopt; };
    const auto queue = [](Number served) { return served ? std::optional(QueueStatus{*served}) : std::nullopt; };
    for (const auto& row : rows) {
        // The constructor takes the live room, send-off queue, send-off room and talk queue in
        // that order, which differs from the order of the fields in Row.
        const EventStatus status(nullptr, room(row.liveRoom), queue(row.sendoffServed), room(row.sendoffRoom),
                                 queue(row.talkServed));
        EXPECT_EQ(fmt::format("{}{}{}", status.IsNearSendoff() ? "sendoff " : "",
                              status.IsNearTalkOrder() ? "talk " : "", status.IsGreetingAlreadyEnd() ? "over" : ""),
                  row.expected)
            << &row - rows;
    }
}

TEST_F(EventsThread, TheStatusLeadsToTheRoomOfTheMoment) {
    server.GiveTicket(sample::SlotId(sample::SEND_OFF_LIVE));
    // Awaiting this again sends a new request, so the same object sees the event before and after
    // the change below.
    const auto fetch = CreateApiObservable(EventServiceApiClient::GetEventStatus, sample::SEND_OFF_LIVE, {})
                           .Map(EventStatusMapper::Map);
    const auto during = Await(fetch);
    EXPECT_EQ(during->Event->EventScheduleId(), 21);
    EXPECT_EQ(during->CurrentRoom()->RoomId, "211");
    EXPECT_FALSE(during->IsReadySendoffTime());

    server.ChangeEvent(sample::SEND_OFF_LIVE, R"({"sendoff_start_time": 0})");
    const auto after = Await(fetch);
    EXPECT_EQ(after->CurrentRoom()->RoomId, "212");
    EXPECT_TRUE(after->IsReadySendoffTime());

    server.Malform("/v1/event/get_event_status", "", "{}");
    FailureOf<std::invalid_argument>(fetch);
}

TEST_F(EventsThread, AnOwnedTicketKnowsItsSlot) {
    const auto tickets = EventMapper::Map(Await(CreateApiObservable(EventServiceApiClient::GetTickets, "")).Tickets);
    ASSERT_FALSE(tickets.empty());
    // The elements are pointers; the projection still works because std::invoke dereferences them
    // to reach Id.
    const auto ticket = std::ranges::find(tickets, int{sample::OPEN_LIVE}, &LiveEvent::Id);
    ASSERT_NE(ticket, tickets.end());
    EXPECT_EQ((*ticket)->EventScheduleId(), 11);
    EXPECT_EQ((*ticket)->AssetCode, "corvi");
    EXPECT_EQ((*ticket)->GetTicketStateAsOwing(), LiveEvent::TicketState::Opened);
}

TEST_F(EventsThread, EnteringGivesTheRankingThePricesAndTheAudience) {
    constexpr const char* ENTER = "/v1/event/enter";
    const auto enter = ImplementsFactory::Create<IEnterEventUseCase>()->Execute(sample::OPEN_LIVE);
    // Icons and uuids are paired by position and the surplus uuid is dropped. The null price is
    // skipped, leaving two prices, and the absent heart count reads as 0.
    server.Malform(ENTER, "", R"({"icon_urls": ["i"], "uuids": ["u", "extra"], "gift_prices": [100, null, 300]})");
    const auto status = Await(enter);
    EXPECT_THAT(status.GiftRankingUserInfoList, testing::ElementsAre(GiftRankingUserInfo{"i", "u"}));
    EXPECT_THAT(status.GiftCoinPriceList, testing::ElementsAre(100, 300));
    EXPECT_EQ(status.Heart, 0);

    // Icons without their uuids cannot be paired, so this reply fails, whereas the next one lacks
    // both lists and is accepted.
    server.Malform(ENTER, "", R"({"icon_urls": ["i"]})");
    FailureOf<std::invalid_argument>(enter);
    // A live without gifts for sale leaves the prices out.
    server.Malform(ENTER, "", R"({"heart": 3})");
    const auto giftless = Await(enter);
    EXPECT_THAT(giftless.GiftCoinPriceList, testing::IsEmpty());
    EXPECT_EQ(giftless.Heart, 3);

    const auto audience = Await(LiveEventRepository().GetAudiences(sample::OPEN_LIVE, {}));
    ASSERT_EQ(audience.size(), 7u);
    EXPECT_EQ(audience.back().Number, 7);
    EXPECT_EQ(audience.back().Nickname, sample::NICKNAME);
}

}  // namespace
}  // namespace selvik
