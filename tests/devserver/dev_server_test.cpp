/*
 * Drives a development server through the requests a client would send and compares status, reply
 * and stored state. Each test gets a server of its own and a token from the fixture, which Status
 * and Succeed send along. Other calls work on the server from behind: they set coins, change
 * events, move the clock or plan faults. ActOn chooses the account for those calls and for new
 * tokens, but a token already issued keeps its account, so a test that switches sides has to
 * replace the token too.
 */
#include "support/dev_server.h"

#include <future>

#include <nlohmann/json.hpp>

#include "platform/base/files.h"
#include "platform/base/json.h"

namespace selvik {
namespace {

using Json = nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

constexpr const char* PURCHASE = "/v1/product/purchase";
// The payload joins a product, a purchase id and the buyer with colons. The buyer in it, not the
// sender of the request, decides who gets the coins.
constexpr const char* RECEIPT = R"({"store": "GOOGLE_PLAY", "payload": "coin_500:t1:sample-fan"})";

class DevServerThreads : public testing::Test {
protected:
    // A request that ends without a reply gives 0, which the tests of cut and stopped connections
    // rely on.
    int Status(const std::string& path, const std::string& body = "{}") {
        return server.Call(path, body, token).status;
    }

    // A wrong status is reported but does not stop the test. The body is parsed all the same, and
    // one that is not JSON throws.
    Json Succeed(const std::string& path, const std::string& body = "{}") {
        const auto reply = server.Call(path, body, token);
        EXPECT_EQ(reply.status, 200) << path << ": " << reply.body;
        return Json::parse(reply.body);
    }

    int LogIn(const std::string& email, const std::string& password) {
        return Status("/v1/user/login", Json{{"email", email}, {"password", password}}.dump());
    }

    // The extra text is pasted in right behind the event id, so it has to begin with a comma.
    // Doubled braces stand for single ones in the format.
    int Apply(int event, const char* more = "") {
        return Status("/v1/event/entry_event",
                      fmt::format(R"({{"store": "GOOGLE_PLAY", "event_id": {}{}}})", event, more));
    }

    // Returns when the server holds the given number of requests, so the caller knows that this
    // one has arrived. Requests stalled earlier count too: a second call passes 2. A stall must be
    // planned beforehand, or the wait does not end. The future also waits in its destructor, so
    // the request has to be released, or the server stopped, before it goes away.
    std::future<int> StalledPurchase(int stalledAfterwards) {
        auto status = std::async(std::launch::async, [this] { return Status(PURCHASE, RECEIPT); });
        while (server.StalledCount() < stalledAfterwards) std::this_thread::yield();
        return status;
    }

    // Must stay ahead of the token, because members are initialized in this order and the token
    // comes from the server.
    DevServer server;
    std::string token = server.IssueTokens().access;
};

TEST_F(DevServerThreads, AnswersWhatNoOtherTestCalls) {
    // One body serves all, since an operation reads only its own members.
    const std::string body = R"({"event_id": 1, "id": 1, "product_id": 1, "store": "GOOGLE_PLAY", "platform": "ANDROID",
        "page_size": 5, "page_token": "", "value": "v", "body": "b", "type": "FOR_EVENT", "penlight": 2, "quantity": 37,
        "stamp_code": 1, "prefab_name": "p", "serial_code": "MOONLIGHT", "list_events_type": "OWNING"})";
    // The whole reply is searched as text, so a null at any depth fails the test. Logout stands
    // last, since calls after it could lose the token they share.
    for (const std::string path : {"user/get",
                                   "user/get_latest_info",
                                   "user/refresh_access_token_for_web",
                                   "user/check_agreement",
                                   "user/agree",
                                   "network/get_check_servers",
                                   "network/get_streaming_check_servers",
                                   "announce/get",
                                   "announce/list",
                                   "document/terms",
                                   "document/privacy_policy",
                                   "debug/echo",
                                   "debug/echo_with_auth",
                                   "event/get",
                                   "event/list",
                                   "event/enter",
                                   "event/get_event_status",
                                   "event/list_audiences",
                                   "event/set_audience_params",
                                   "event/get_by_serial_code",
                                   "event/redeem_serial_code",
                                   "public_event/get",
                                   "public_event/list",
                                   "product/list",
                                   "product/create_payment_request_parameter",
                                   "interaction/create_comment",
                                   "interaction/create_heart",
                                   "interaction/create_stamp",
                                   "special/create_message",
                                   "special/get_message",
                                   "user/logout"})
        EXPECT_THAT(Succeed("/v1/" + path, body).dump(), testing::Not(HasSubstr("null"))) << path;
    for (const char* page : {"/", "/startup", "/announces?platform=android", "/announces/1", "/pages/help", "/outbox"})
        EXPECT_EQ(server.Get(page).status, 200) << page;
    // A path that climbs out of the picture folder must not reach files of the build.
    EXPECT_EQ(server.Get("/pictures/../../../../CMakeCache.txt").status, 404);
    EXPECT_THAT(*ReadFile(server.SettingsFile()), HasSubstr("apiBaseUrl: \"" + server.Url() + "\"\n"));
}

TEST_F(DevServerThreads, TakesALeftOutEnumerationAsUnsetAndStillRefusesAWrongOne) {
    // Leaving the type out must list the same events as FOR_SALE.
    EXPECT_EQ(
        Succeed("/v1/event/list", R"({"page_size": 100, "page_token": ""})")["events"],
        Succeed("/v1/event/list", R"({"list_events_type": "FOR_SALE", "page_size": 100, "page_token": ""})")["events"]);
    // No store was sent, so the product must lack the member instead of showing a placeholder for
    // it.
    EXPECT_FALSE(Succeed("/v1/product/list")["products"][0].contains("store"));
    Succeed("/v1/user/get_latest_info");
    Succeed("/v1/point/histories", R"({"page_size": 5, "page_token": ""})");
    // The mask names platform but the parameters leave it out, and this has to be accepted.
    Succeed("/v1/user/update_notification_setting", R"({"update_mask": {"paths": ["enabled", "platform"]},
                                                        "update_params": {"enabled": true}})");
    for (const auto& [path, body] : {std::pair{"/v1/event/list", R"({"list_events_type": "ALL", "page_size": 5,
                                                                      "page_token": ""})"},
                                     {"/v1/product/list", R"({"store": "ELSEWHERE"})"},
                                     {"/v1/user/get_latest_info", R"({"platform": 2})"}})
        EXPECT_EQ(Status(path, body), 400) << path;
}

TEST_F(DevServerThreads, RefusesABodyNestedTooDeep) {
    const auto nested = [](int depth) {
        return R"({"update_mask": )" + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    // A parser that recurses once for each level could run out of stack on 100,000 brackets. The
    // message shows that a limit on depth stopped this one.
    const auto reply = server.Call("/v1/user/update", nested(100'000), token);
    EXPECT_EQ(reply.status, 400);
    EXPECT_THAT(reply.body, HasSubstr("nested deeper"));
}

TEST_F(DevServerThreads, UpdatesOnlyWhatTheMaskNames) {
    // The icon is sent but not named in the mask, so it must still be empty at the end.
    Succeed("/v1/user/update", R"({"update_mask": {"paths": ["nickname"]},
                                   "update_params": {"nickname": "つき", "icon_url": "x"}})");
    Succeed("/v1/user/update_notification_setting", R"({"update_mask": {"paths": ["enabled", "platform"]},
                                                        "update_params": {"enabled": false, "platform": "ANDROID"}})");
    // Naming a field that cannot be changed this way is refused, not skipped in silence.
    EXPECT_EQ(Status("/v1/user/update", R"({"update_mask": {"paths": ["email"]}, "update_params": {"email": "x"}})"),
              400);
    auto account = server.Account();
    EXPECT_THAT((std::array{account["nickname"], account["icon_url"], account["enabled"]}),
                ElementsAre("つき", "", "false"));
}

TEST_F(DevServerThreads, TokensAreBareAndExpire) {
    EXPECT_EQ(LogIn(sample::EMAIL, "wrong"), 400);
    EXPECT_EQ(server.Post("/v1/user/get", "{}", {{"Authorization", token}}).status, 400) << "no version header";
    // The header holds the bare token, so the same token behind the usual scheme word is not
    // recognized.
    EXPECT_EQ(server.Call("/v1/user/get", "{}", "Bearer " + token).status, 401);

    const auto tokens = server.IssueTokens();
    const std::string refresh = Json{{"refresh_token", tokens.refresh}}.dump();
    EXPECT_EQ(tokens.validDuration, "3600s");
    // The token lasts 3600 seconds and must already be refused when exactly that much has gone by.
    server.AdvanceClock(3600);
    const auto expired = server.Call("/v1/user/get", "{}", tokens.access);
    EXPECT_EQ(expired.status, 401);
    EXPECT_EQ(Json::parse(expired.body)["localized_message"][0]["locale"], "ja");
    EXPECT_THAT(expired.headers.at("Date"), testing::EndsWith(" GMT"));

    // The refresh token outlives the access token. The new access token goes into the fixture,
    // because Succeed sends that one from here on.
    token = Succeed("/v1/user/refresh_access_token", refresh)["access_token"];
    Succeed("/v1/user/update_password", R"({"password": "new-password", "password_confirmation": "new-password"})");
    // A new password ends the old refresh token, while the access token still serves for the
    // deletion that follows.
    EXPECT_EQ(Status("/v1/user/refresh_access_token", refresh), 401);
    Succeed("/v1/user/delete", Json{{"email", sample::EMAIL}, {"password", "new-password"}}.dump());
    EXPECT_EQ(Status("/v1/user/get"), 401);
}

TEST_F(DevServerThreads, CreditsAReceiptOnceToItsBuyerEvenAfterARestart) {
    server.AddAccount("other@selvik.example", "other");
    server.ActOn("other@selvik.example");
    // The other account sends a receipt that names sample-fan. The request succeeds, but the
    // sender's own balance stays at 0.
    EXPECT_EQ(server.Call(PURCHASE, RECEIPT, server.IssueTokens().access).status, 200);
    EXPECT_EQ(server.Coins(), 0);
    server.Restart();
    // The same receipt comes again after the restart, now from its buyer, and the balance must
    // show one credit of 500 and not two. The server therefore has to remember used receipts
    // across a restart.
    EXPECT_EQ(Succeed(PURCHASE, RECEIPT)["paid"], sample::COINS + 500);
    // In turn these are empty, without id and buyer, without an id, for an unknown product and for
    // an unknown buyer.
    for (const char* payload : {"", "coin_500", "coin_500:sample-fan", "coin_9:t2:sample-fan", "coin_500:t2:nobody"})
        EXPECT_EQ(Status(PURCHASE, Json{{"store", "GOOGLE_PLAY"}, {"payload", payload}}.dump()), 400) << payload;
}

TEST_F(DevServerThreads, ChargesOnceAndNeverBelowZero) {
    const char* giftPath = "/v1/interaction/create_gift_comment";
    const char* gift = R"({"event_id": 1, "body": "", "price": 500, "token": "g1"})";
    // One coin short of the price of 500. The refusal must not use up the token g1, as the same
    // body has to succeed below.
    server.SetCoins(499);
    EXPECT_EQ(Status(giftPath, gift), 400);
    server.SetCoins(1400);
    // Both attempts carry the token g1, so the second repeats the first answer: 1400 - 500 = 900
    // both times, not 400.
    for (int attempt = 0; attempt < 2; ++attempt) EXPECT_EQ(Succeed(giftPath, gift)["balance"]["paid"], 900);
    EXPECT_EQ(Succeed("/v1/event/enter", R"({"event_id": 1})")["uuids"][0], sample::SELVIK_ID);

    // The talk needs a schedule that can be taken. None at all and 33 are refused with 400, 32 is
    // accepted, and 32 again is a conflict.
    EXPECT_EQ(Apply(sample::TALK), 400);
    EXPECT_EQ(Apply(sample::TALK, R"(, "event_schedule_id": 33)"), 400);
    EXPECT_EQ(Apply(sample::TALK, R"(, "event_schedule_id": 32)"), 200);
    EXPECT_EQ(Apply(sample::TALK, R"(, "event_schedule_id": 32)"), 409);
    EXPECT_EQ(Apply(sample::SEND_OFF_LIVE), 400);
    EXPECT_EQ(Succeed("/v1/event/get_event_status", R"({"event_id": 3})")["event"]["schedules"][0]["id"], 32);

    server.OpenOffer();
    EXPECT_EQ(Succeed("/v1/user_pricing/get", R"({"event_id": 7})")["default_price"], 500);
    // The buyer may pay 300 although the default price is 500, but not a second time.
    for (const int status : {200, 409})
        EXPECT_EQ(Status("/v1/user_pricing/pay", R"({"event_id": 7, "amount": 300})"), status);
    // The gift left 900 and the offer took 300, so the entry to the talk accounts for the other
    // 600. The refused repeats took nothing.
    EXPECT_EQ(server.Coins(), 0);
}

TEST_F(DevServerThreads, ALotteryHoldsCoinsAndChargesOnlyWinners) {
    // One seat for two applicants means that one must lose. The second applicant needs both the
    // switch of account and a token of its own.
    server.ChangeSlot(sample::SlotId(sample::LOTTERY), R"({"seats_left": 1})");
    ASSERT_EQ(Apply(sample::LOTTERY), 200);
    server.AddAccount("late@selvik.example", "late");
    server.ActOn("late@selvik.example");
    server.SetCoins(1200);
    token = server.IssueTokens().access;
    ASSERT_EQ(Apply(sample::LOTTERY), 200);
    // The 1200 coins are held as soon as the application is made, before the draw.
    EXPECT_EQ(server.Coins(), 0);
    // The history says where the held coins are, and its lines add up to what may be spent.
    const auto history = [&] {
        return Succeed("/v1/point/histories",
                       R"({"store": "GOOGLE_PLAY", "page_size": 25, "page_token": ""})")["histories"];
    };
    const auto sum = [](const Json& lines) {
        std::int64_t coins = 0;
        for (const auto& line : lines) coins += line["quantity"].get<std::int64_t>();
        return coins;
    };
    EXPECT_EQ(history()[0]["quantity"], -1200);
    // SetCoins accounts for a line of +1200 and the held coins for one of -1200.
    EXPECT_EQ(sum(history()), 0);

    // This makes the draw due, and reading the event is enough to see its outcome. The second
    // applicant loses and gets the 1200 back.
    server.ChangeEvent(sample::LOTTERY, R"({"lottery_time": 0})");
    EXPECT_EQ(Succeed("/v1/event/get", R"({"event_id": 4})")["event"]["entry_status"], "LOSE");
    EXPECT_EQ(server.Coins(), 1200);
    EXPECT_EQ(sum(history()), 1200);
    server.ActOn(sample::EMAIL);
    token = server.IssueTokens().access;
    // For the winner the held coins become the price, so the balance stays 1200 below its start.
    EXPECT_EQ(server.Coins(), sample::COINS - 1200);
    EXPECT_EQ(sum(history()), sample::COINS - 1200);
    // One ticket was there from the start, and the lottery adds the second.
    EXPECT_EQ(Succeed("/v1/event/list_tickets", R"({"page_size": 25, "page_token": ""})")["tickets"].size(), 2u);
}

TEST_F(DevServerThreads, WithholdsTheSendOffAndTheEndUntilTheyCome) {
    const auto status = [&] { return Succeed("/v1/event/get_event_status", R"({"event_id": 2})"); };
    server.GiveTicket(sample::SlotId(sample::SEND_OFF_LIVE));
    EXPECT_FALSE(status().contains("sendoff_status"));
    // The times count from the server's present. With the send-off 60 seconds away the room is
    // already given, but the end, 1800 seconds away, stays out of the reply until the clock has
    // moved that far.
    server.ChangeEvent(sample::SEND_OFF_LIVE, R"({"sendoff_start_time": 60, "end_time": 1800})");
    EXPECT_EQ(status()["sendoff_room"]["room_id"], "212");
    EXPECT_FALSE(status()["event"].contains("end_time"));
    server.AdvanceClock(1800);
    EXPECT_TRUE(status()["event"].contains("end_time"));
}

TEST_F(DevServerThreads, PagesGiveEveryItemOnceWhileTheHistoryGrows) {
    server.AddEvents(120, true);
    server.AddHistory(120);
    // 120 rows of each kind were just added; the other 2, 6 and 1 were there before.
    for (const auto& [path, list, count] : {std::tuple{"/v1/point/histories", "histories", 122},
                                            {"/v1/event/list", "events", 126},
                                            {"/v1/event/list_tickets", "tickets", 121}}) {
        Json request = {
            {"store", "GOOGLE_PLAY"}, {"list_events_type", "FOR_SALE"}, {"page_size", 100}, {"page_token", ""}};
        const Json first = Succeed(path, request.dump());
        // Adds a line to the history between the two pages, which must not shift the second one:
        // 122 lines still split into 100 and 22. The histories stand first in the table, because
        // their count would no longer be 122 after this.
        server.SetCoins(1);
        request["page_token"] = first["next_page_token"];
        const Json second = Succeed(path, request.dump());
        EXPECT_EQ(first[list].size(), 100u) << path;
        EXPECT_EQ(second[list].size(), count - 100u) << path;
        EXPECT_EQ(second["next_page_token"], "") << path;
        // A page token that the server did not issue must be refused, not taken for the first
        // page.
        request["page_token"] = "nonsense";
        EXPECT_EQ(Status(path, request.dump()), 400);
    }
}

TEST_F(DevServerThreads, MailedLinksFinishTheirFlowOnce) {
    Succeed("/v1/registrations/create",
            R"({"email": "new@selvik.example", "email_confirmation": "new@selvik.example"})");
    // The newest mail is at the back of the outbox, so a link is read before the next mail is
    // requested.
    const std::string link = server.Outbox().back().link;
    EXPECT_THAT(server.Get(link).body, HasSubstr("new@selvik.example"));
    // Put into the page without escaping, this nickname would close an attribute and open a tag,
    // which the check of the refused page would find.
    DevServer::Texts form = {{"nickname", "\"><b>"},
                             {"nickname_kana", "び"},
                             {"password", "first password"},
                             {"password_confirmation", "other"}};
    const auto refused = server.SubmitForm(link, form);
    EXPECT_EQ(refused.status, 400);
    EXPECT_THAT(refused.body, testing::Not(HasSubstr("<b>")));
    form["password_confirmation"] = form["password"];
    // The refused form left the link usable. The first post now finishes the registration and uses
    // the link up, so the second gets 404.
    for (const int status : {200, 404}) EXPECT_EQ(server.SubmitForm(link, form).status, status);
    EXPECT_EQ(LogIn("new@selvik.example", "first password"), 200);

    Succeed("/v1/email_change/create", R"({"email": "moved@selvik.example"})");
    EXPECT_EQ(server.SubmitForm(server.Outbox().back().link).status, 200);
    Succeed("/v1/password_reset/create", R"({"email": "moved@selvik.example"})");
    // The token is tried on the registration flow first. Failing there must not spend it, since
    // its own flow still has to accept it.
    const std::string reset = Json{{"token", server.Outbox().back().token}}.dump();
    EXPECT_EQ(Status("/v1/registrations/get", reset), 404) << "another flow's token";
    EXPECT_EQ(Succeed("/v1/password_reset/get", reset)["email"], "moved@selvik.example");
    // The form still holds the passwords of the registration, so the reset gives this account the
    // same one, and the login below uses it.
    EXPECT_EQ(server.SubmitForm(server.Outbox().back().link, form).status, 200);
    EXPECT_EQ(Status("/v1/user/get"), 401) << "a reset ends every session";
    EXPECT_EQ(LogIn("moved@selvik.example", "first password"), 200);

    Succeed("/v1/password_reset/create", R"({"email": "new@selvik.example"})");
    // After exactly one day the link must be gone, although nobody has used it.
    server.AdvanceClock(24 * 3600);
    EXPECT_EQ(server.Get(server.Outbox().back().link).status, 404);
}

TEST_F(DevServerThreads, FaultsKeepOrDropTheEffect) {
    server.Fail(PURCHASE, 503);
    server.Cut("/v1/product/*");
    server.LoseReply(PURCHASE);
    // The planned faults are used up one for each call, in the order they were set. Only the lost
    // reply comes after the purchase has taken effect, so the ledger holds 0, 0 and then 1
    // receipt. The last call sends the same receipt and must not add another.
    for (const auto& [status, credits] : {std::pair{503, 0}, {0, 0}, {0, 1}, {200, 1}}) {
        EXPECT_EQ(Status(PURCHASE, RECEIPT), status);
        EXPECT_THAT(server.Ledger("receipt"), SizeIs(credits));
    }
    EXPECT_EQ(server.PeakOverlap(), 1);
    const auto requests = server.Requests(PURCHASE);
    // Attempts that failed are recorded too.
    ASSERT_THAT(requests, SizeIs(4));
    EXPECT_EQ(requests[0].body, RECEIPT);
    EXPECT_EQ(requests[0].headers.at("authorization"), token);

    // The first reply loses its "pending" member to the second of these faults, and the 1e999
    // shows up one call later, so this fault lets one call pass before it acts. The number is
    // valid JSON but too large for a double.
    server.Malform({PURCHASE, 1, 1}, "/paid", "1e999");
    server.Malform(PURCHASE, "/pending", {});
    EXPECT_EQ(server.Call(PURCHASE, RECEIPT, token).body, R"({"paid":3500})");
    EXPECT_EQ(server.Call(PURCHASE, RECEIPT, token).body, R"({"paid":1e999,"pending":0})");

    const std::string page = server.Get("/pages/help").body;
    // This fault matches any path and does not wear off, so the page comes back unchanged only
    // after the faults are cleared.
    server.Corrupt({"*", DevServer::ALWAYS});
    EXPECT_NE(server.Get("/pages/help").body, page);
    server.ClearFaults();
    EXPECT_EQ(server.Get("/pages/help").body, page);
}

TEST_F(DevServerThreads, StalledRequestsEndOnReleaseAndOnStop) {
    // Stall holds a request before it takes effect, StallReply after. The first purchase therefore
    // waits with an empty ledger and the second with its receipt already entered.
    server.Stall(PURCHASE);
    server.StallReply(PURCHASE);
    auto first = StalledPurchase(1);
    EXPECT_THAT(server.Ledger("receipt"), SizeIs(0));
    auto second = StalledPurchase(2);
    EXPECT_THAT(server.Ledger("receipt"), SizeIs(1));
    server.Release();
    EXPECT_THAT((std::array{first.get(), second.get()}), ElementsAre(200, 200));
    EXPECT_EQ(server.PeakOverlap(), 2);

    server.Stall(PURCHASE);
    auto last = StalledPurchase(1);
    // Stopping must end the held request without a reply, hence the status 0. Otherwise the get
    // below would not return.
    server.Stop();
    EXPECT_EQ(last.get(), 0);
}

}  // namespace
}  // namespace selvik
