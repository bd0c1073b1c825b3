/*
 * Sends the API clients' requests to a development server and checks both sides: what went over
 * the wire and what the service did with it. The first test walks through a table of calls,
 * compares path and body, and needs each to be accepted; one more call, which the service must
 * refuse, follows. The other two let replies get lost on the way and watch the fan's coins, to
 * show when a repeated gift is charged and when it is not.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "platform/base/base64.h"
#include "platform/room/wire.h"
#include "service/clients/commerce_api_clients.h"
#include "service/clients/event_service_api_client.h"
#include "service/clients/interaction_service_api_client.h"
#include "service/clients/user_service_api_client.h"
#include "support/service_test.h"

namespace selvik {
namespace {

using ApiClientsThread = ServiceTest;
using nlohmann::json;

// The step alone fixes the parameter types, since `type_identity_t` keeps the arguments out of the
// deduction. That lets a row pass a plain literal for a string or `{}` for an empty value. AsUnit
// drops the reply's type, so that calls with different replies fit into one table.
template <class T, class... Parameters>
Observable<> Call(APICommon::WrapperStep<T, Parameters...> step, std::type_identity_t<Parameters>... arguments) {
    return APICommon::CreateApiObservable(step, arguments...).AsUnit();
}

TEST_F(ApiClientsThread, EachStepSendsWhatTheServiceAccepts) {
    namespace Users = UserServiceApiClient;
    namespace Events = EventServiceApiClient;
    namespace Interactions = InteractionServiceApiClient;
    using enum api::SelvikEventRoomType;
    // The call is only described here and goes out when it is awaited. That is why the table can
    // be built before SignOut, and why the newest request after an Await is the row's own.
    struct Row {
        Observable<> call;
        std::string path;
        const char* body;
    };
    const Row rows[] = {
        {Call(Users::Login, sample::EMAIL, DevServer::PASSWORD), "user/login",
         R"({"email": "fan@selvik.example", "password": "sample-password"})"},
        {Call(Users::GetLatestInfo), "user/get_latest_info", R"({"store": "GOOGLE_PLAY", "platform": "ANDROID"})"},
        {Call(Users::UpdateUserNickName, "星", "ほし"), "user/update",
         R"({"update_mask": {"paths": ["nickname", "nickname_kana"]},
             "update_params": {"nickname": "星", "nickname_kana": "ほし"}})"},
        {Call(Users::UpdateUserImage, {}), "user/update",
         R"({"update_mask": {"paths": ["icon_url"]}, "update_params": {}})"},
        {Call(Users::UpdateNotificationRegistrationToken, "push"), "user/update_notification_setting",
         R"({"update_mask": {"paths": ["registration_token", "platform"]},
             "update_params": {"registration_token": "push", "platform": "ANDROID"}})"},
        {Call(Users::SetNotificationEnabled, false), "user/update_notification_setting",
         R"({"update_mask": {"paths": ["enabled", "platform"]},
             "update_params": {"enabled": false, "platform": "ANDROID"}})"},
        {Call(Users::UpdatePassword, "12345678", "12345678"), "user/update_password",
         R"({"password": "12345678", "password_confirmation": "12345678"})"},
        {Call(Users::CheckAgreement), "user/check_agreement", "{}"},
        {Call(Users::Agree), "user/agree", "{}"},
        {Call(Events::GetEvents, true, ""), "event/list",
         R"({"list_events_type": "OWNING", "page_size": 100, "page_token": ""})"},
        {Call(Events::GetEvents, false, ""), "event/list",
         R"({"list_events_type": "FOR_SALE", "page_size": 100, "page_token": ""})"},
        {Call(Events::GetEvent, 2), "event/get", R"({"event_id": 2})"},
        {Call(Events::GetTickets, ""), "event/list_tickets", R"({"page_size": 100, "page_token": ""})"},
        {Call(Events::EntryEvent, 2, {}), "event/entry_event", R"({"event_id": 2, "store": "GOOGLE_PLAY"})"},
        {Call(Events::EntryEvent, 3, 32), "event/entry_event",
         R"({"event_id": 3, "store": "GOOGLE_PLAY", "event_schedule_id": 32})"},
        {Call(Events::EnterEvent, 1), "event/enter", R"({"event_id": 1})"},
        {Call(Events::GetEventStatus, 3, 32), "event/get_event_status", R"({"event_id": 3, "event_schedule_id": 32})"},
        {Call(Events::GetListAudiences, 1, 11), "event/list_audiences", R"({"event_id": 1, "event_schedule_id": 11})"},
        {Call(Events::SetAudienceParams, 1, FOREVENT, 0), "event/set_audience_params",
         R"({"event_id": 1, "type": "FOR_EVENT", "penlight": 1})"},
        {Call(Interactions::SendComment, 1, "hi"), "interaction/create_comment", R"({"event_id": 1, "body": "hi"})"},
        {Call(Interactions::SendStamp, 1, 4), "interaction/create_stamp", R"({"event_id": 1, "stamp_code": 4})"},
        {Call(Interactions::SendHeart, 1, 9), "interaction/create_heart", R"({"event_id": 1, "quantity": 9})"},
        {Call(SpecialServiceApiClient::GetSpecialMessage), "special/get_message", "{}"},
        {Call(ProductServiceApiClient::GetListProducts), "product/list", R"({"store": "GOOGLE_PLAY"})"},
        {Call(ProductServiceApiClient::Purchase, "coin_500:a:sample-fan"), "product/purchase",
         R"({"store": "GOOGLE_PLAY", "payload": "coin_500:a:sample-fan"})"},
    };

    // Every later row goes on the token of the first.
    SignOut();
    for (const auto& [call, path, body] : rows) {
        EXPECT_NO_THROW(Await(call)) << path;
        const auto request = server.Requests().back();
        EXPECT_EQ(request.path, "/v1/" + path);
        // Compared as parsed JSON, so the order of keys and the spacing do not matter, but a
        // missing or an extra field fails. The row for event 2 thus also proves that an empty
        // schedule id is left out of the body.
        auto sent = json::parse(request.body);
        // A 64-bit number may travel as a text.
        if (sent.value("quantity", json()) == "9") sent["quantity"] = 9;
        EXPECT_EQ(sent, json::parse(body)) << path;
    }

    // The service reads the whole request, and makes a room object only for a fan who is in the room.
    const auto placed = wire::Encode(wire::Instantiate{.position = {1, 2, 3}});
    const std::string param(placed.begin(), placed.end());
    constexpr const char* VOICE = "Prefabs/VoiceObject/GreetingVoiceChatMobileObject";
    EXPECT_ANY_THROW(Await(Call(Events::InstantiateRequest, 1, SENDOFF, VOICE, param, {})));
    // The refused request is on record like the others, so its path and body can be checked
    // although the call threw. Status 409 shows that it was turned down for a conflict with the
    // current state, not for a body that could not be read.
    const auto request = server.Requests().back();
    EXPECT_EQ(request.path, "/v1/event/instantiate");
    EXPECT_EQ(request.status, 409);
    EXPECT_EQ(json::parse(request.body),
              json({{"event_id", 1}, {"type", "SENDOFF"}, {"prefab_name", VOICE}, {"param", EncodeBase64(param)}}));
}

// One and the same call is awaited three times. The first is charged but its reply is lost; the
// second gets that gift back, so the balance stays at 100 less; the third is a new gift and brings
// it to 200 less.
TEST_F(ApiClientsThread, AGiftWhoseReplyWasLostIsChargedOnce) {
    constexpr const char* GIFT = "/v1/interaction/create_gift_comment";
    const auto gift = Call(InteractionServiceApiClient::SendGiftComment, sample::OPEN_LIVE, "おめでとう", 100);
    server.LoseReply(GIFT);
    FailureOf(gift);
    Await(gift);
    EXPECT_EQ(server.Coins(), sample::COINS - 100);
    Await(gift);
    EXPECT_EQ(server.Coins(), sample::COINS - 200);

    // The token sent with the gift must have the form of a UUID in lower case: groups of 8, 4, 4,
    // 4 and 12 hexadecimal digits.
    EXPECT_THAT(json::parse(server.Requests(GIFT).at(0).body)["token"].get<std::string>(),
                testing::MatchesRegex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}"));
}

// The popup that would have resent a lost gift may be gone (the visit was left): a later, other gift must be
// charged and come back as itself; only a resend of the lost one gets it back uncharged.
TEST_F(ApiClientsThread, OnlyAResendOfALostGiftGetsItBackUncharged) {
    constexpr const char* GIFT = "/v1/interaction/create_gift_comment";
    // Builds a new call each time, unlike the test above. A resend can therefore be known only by
    // its text and price, not by being the same object.
    const auto send = [](std::string text, int price) {
        return APICommon::CreateApiObservable(InteractionServiceApiClient::SendGiftComment, sample::OPEN_LIVE, text,
                                              price);
    };
    struct Row {
        const char* text;
        int price;
        int charged;
    };
    // Before each row the gift of 100 with the first text is lost anew. Row one has that text but
    // another price and is charged 300; row two has the price but another text and is charged 100;
    // row three matches in both and costs nothing.
    const Row rows[] = {{"おめでとう", 300, 300}, {"また来ます", 100, 100}, {"おめでとう", 100, 0}};
    for (const auto& [text, price, charged] : rows) {
        server.LoseReply(GIFT);
        FailureOf(send("おめでとう", 100));
        // Read after the lost gift, so that whatever it cost is already out of the balance and
        // only the second sending is measured.
        const int before = server.Coins();
        const auto reply = Await(send(text, price));
        EXPECT_EQ(reply.Comment->Body, text) << text << price;
        EXPECT_EQ(reply.Comment->Price, price) << text << price;
        EXPECT_EQ(server.Coins(), before - charged) << text << price;
    }
}

}  // namespace
}  // namespace selvik
