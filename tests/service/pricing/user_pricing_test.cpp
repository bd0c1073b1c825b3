/*
 * Checks fetching, paying and declining pricing offers, together with the coin balance the app
 * shows. The event ids come from UserPricingCache and the amounts from the server, so a test that
 * lists offers has to fill both. Comparing server.Coins() with ShownCoins() separates what was
 * charged from what the user sees.
 */
#include <gmock/gmock.h>

#include "service/pricing/user_pricing_use_cases.h"
#include "service/wiring/implements_factory.h"
#include "support/service_test.h"

namespace selvik {
namespace {

using UserPricingThread = ServiceTest;
using ImplementsFactory::Create;
using testing::ElementsAre;
using testing::Field;

constexpr const char* GET = "/v1/user_pricing/get";
constexpr const char* PAY = "/v1/user_pricing/pay";

auto Offers() { return Create<IGetUserPricingListUseCase>()->Execute({}); }
auto Pay(int eventId, int coins) { return Create<IPayUserPricingUseCase>()->Execute({eventId, coins}); }
auto Decline(int eventId) { return Create<IDismissUserPricingUseCase>()->Execute(eventId); }
auto ShownCoins() { return PointBalanceCache::Instance().PointBalanceProperty().Get()->Usable(); }

TEST_F(UserPricingThread, FetchesTheOffersInOrderOrNotAtAll) {
    EXPECT_TRUE(Await(Offers()).IsEmpty());
    EXPECT_TRUE(server.Requests(GET).empty());

    for (const int eventId : {1, 2, 7}) server.OpenOffer(eventId);
    // The missing id is dropped and the order 7, 1, 2 is kept, as the fetched offers show.
    UserPricingCache::Instance().SetUserPricingEvents(UserPricingMapper::MapPricingEventIds({{7, std::nullopt, 1, 2}}));
    // A null price becomes 0 in its place, so the later prices keep their positions.
    server.Malform(GET, "/coin_prices/1", "null");
    const auto offers = Await(Offers()).List;
    const auto id = &UserPricing::EventId;
    ASSERT_THAT(offers, ElementsAre(Field(id, 7), Field(id, 1), Field(id, 2)));
    EXPECT_THAT(offers[0].CoinPrices, ElementsAre(100, 0, 500, 1000, 2000));

    server.ClearRequests();
    // The first request passes and the second fails. The whole fetch then fails without asking for
    // the third offer.
    server.Fail({GET, 1, 1}, 503);
    EXPECT_EQ(FailureOf(Offers()).HttpStatusCode, 503);
    EXPECT_EQ(server.Requests(GET).size(), 2u);
}

TEST_F(UserPricingThread, PayingTwiceSucceedsAndChargesOnce) {
    server.OpenOffer(7);
    Await(Pay(7, 300));
    // The repeated payment reports success, but the first amount of 300 stands and 500 is never
    // charged.
    Await(Pay(7, 500));
    EXPECT_EQ(server.Coins(), sample::COINS - 300);
    EXPECT_EQ(ShownCoins(), sample::COINS - 300);
    EXPECT_TRUE(FailureOf(Decline(7)).IsConflictError());

    server.ExpireAccessTokens();
    // A 409 from the refresh must not be mistaken for an offer that is already settled.
    server.Fail("/v1/user/refresh_access_token", 409);
    EXPECT_TRUE(FailureOf(Pay(7, 300)).IsFromTokenRefresh);
}

TEST_F(UserPricingThread, OnlyAReportedBalanceReplacesTheShownOne) {
    for (const int eventId : {1, 2, 7}) server.OpenOffer(eventId);
    server.SetCoins(1000);
    server.Malform(PAY, "", "");
    FailureOf(Pay(1, 100));
    server.Malform(PAY, "/point_balance", std::nullopt);
    Await(Pay(2, 100));
    EXPECT_EQ(ShownCoins(), sample::COINS);

    EXPECT_EQ(Await(Decline(7)).Amount, 0);
    // Both payments were charged although neither reply gave a balance: 1000 - 100 - 100 = 800.
    // Declining costs nothing but reports that balance, which finally replaces the shown one.
    EXPECT_EQ(ShownCoins(), 800);
}

}  // namespace
}  // namespace selvik
