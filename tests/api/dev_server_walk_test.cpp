#include <set>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "api/models/error_reply.h"
#include "platform/http/message.h"
#include "platform/room/wire.h"
#include "support/all_services.h"
#include "support/dev_server.h"

namespace selvik::api {
namespace {

using namespace testing;

constexpr auto PLAY = SelvikStore::GOOGLEPLAY;
constexpr auto PHONE = SelvikAnnouncePlatform::ANDROID;

std::set<std::string> MemberPaths(const std::string& json) {
    const auto flat = nlohmann::json::parse(json).flatten();
    std::set<std::string> paths;
    for (const auto& entry : flat.items()) paths.insert(entry.key());
    return paths;
}

/// The client and the development server share no JSON code, so each checks the other.
class ApiOnDevServerThread : public Test {
protected:
    ApiOnDevServerThread() { configuration->AddDefaultHeader("selvik-user-api-version", Configuration::Version); }

    template <class Api>
    Api Connect() {
        Api service(configuration);
        service.SetExceptionFactory([this](std::string_view name, const HttpReply& reply) {
            lastBody = reply.body;
            return Configuration::DefaultExceptionFactory(name, reply);
        });
        return service;
    }

    /// The reply has every member that its model requires, and none that the model does not know.
    template <class Reply>
    Reply Whole(std::optional<Reply> reply) {
        EXPECT_EQ(MemberPaths(reply.value().ToJson()), MemberPaths(lastBody));
        return Reply::Create(*reply);
    }

    void Use(const SelvikToken& token) { configuration->AddApiKey("Authorization", token.AccessToken.value()); }
    std::string MailedToken() { return server.Outbox().back().token; }

    void BrowseSignedOut() {
        EXPECT_EQ(Whole(Connect<DebugServiceApi>().Echo({{.Value = "こんにちは"}})).Value, "こんにちは");
        const auto documents = Connect<DocumentServiceApi>();
        EXPECT_NE(Whole(documents.GetTerms({})), Whole(documents.GetPrivacyPolicy({})));
        const auto listing = Connect<PublicEventServiceApi>();
        const auto first = Whole(listing.ListEvents({{.PageSize = 2, .PageToken = ""}})).Events->at(0);
        EXPECT_EQ(Whole(listing.GetEvent({{.EventId = first.Id}})).Title, first.Title);
    }

    void ReadNews() {
        const auto latest = Whole(users.GetLatestInfo({{.Store = PLAY, .Platform = PHONE}}));
        EXPECT_EQ(latest.PointBalance->Paid, sample::COINS);
        const auto announces = Connect<AnnounceServiceApi>();
        const auto newest =
            Whole(announces.ListAnnounces({{.PageSize = 5, .PageToken = "", .Platform = PHONE}})).Announces->at(0);
        EXPECT_EQ(Whole(announces.GetAnnounce({{.Id = newest.Id, .Platform = PHONE}})), newest);
        EXPECT_EQ(latest.AnnouncePublishTime, newest.PublishTime);

        const auto network = Connect<NetworkServiceApi>();
        SelvikCheckServer::Create(Whole(network.GetCheckServers()).CheckServers->at(0));
        SelvikStreamingCheckServer::Create(Whole(network.GetStreamingCheckServers()).StreamingCheckServers->at(0));
        Whole(Connect<DebugServiceApi>().EchoWithAuth({{.Value = ""}}));
    }

    void GetTickets() {
        const auto listed = Whole(events.ListEvents(
            {{.ListEventsType = ListEventsRequestListEventsType::FORSALE, .PageSize = 100, .PageToken = ""}}));
        for (const SelvikEvent& event : *listed.Events) SelvikEvent::Create(event);
        const auto talk = *Whole(events.GetEvent({{.EventId = sample::TALK}})).Event;
        const auto slot = EventSchedule::Create(talk.Schedules.value().at(0));
        const auto entry = Whole(events.EntryEvent({{.EventId = talk.Id, .Store = PLAY, .EventScheduleId = slot.Id}}));
        EXPECT_EQ(entry.PointBalance->Paid, sample::COINS - *talk.Price);
        EventStatusTalkStatus::Create(
            Whole(events.GetEventStatus({{.EventId = talk.Id, .EventScheduleId = slot.Id}})).TalkStatus.value());

        EXPECT_TRUE(Whole(events.GetEventBySerialCode({{.SerialCode = "MOONLIGHT"}})).Event->PurcahseNote);
        EXPECT_EQ(Whole(events.RedeemSerialCode({{.SerialCode = "MOONLIGHT"}})).Event->EntryStatus,
                  SelvikEventEntryStatus::WIN);
        const auto tickets = *Whole(events.ListTickets({{.PageSize = 100, .PageToken = ""}})).Tickets;
        EXPECT_THAT(tickets, Contains(Field(&SelvikTicket::EventScheduleId, slot.Id)));
        for (const SelvikTicket& ticket : tickets) SelvikTicket::Create(ticket);
    }

    void AttendALive() {
        const int live = sample::SEND_OFF_LIVE;
        Whole(events.EntryEvent({{.EventId = live, .Store = PLAY}}));
        const auto giftPrice = Whole(events.EnterEvent({{.EventId = live}})).GiftPrices->at(0);
        EventStatusEventRoom::Create(Whole(events.GetEventStatus({{.EventId = live}})).Room.value());
        const SelvikAudienceParams colour{.EventId = live, .Type = SelvikEventRoomType::FOREVENT, .Penlight = 3};
        EXPECT_EQ(Whole(events.SetAudienceParams(colour)), colour);
        SelvikAudience::Create(Whole(events.ListAudiences({{.EventId = live}})).Audiences->at(0));
        // The service reads the whole request, and makes nothing for a fan who is not in the room.
        const auto placed = wire::Encode(wire::Instantiate{.position = {1, 2, 3}});
        EXPECT_ANY_THROW(events.Instantiate({{.EventId = live,
                                              .Type = SelvikEventRoomType::SENDOFF,
                                              .PrefabName = "Prefabs/VoiceObject/GreetingVoiceChatMobileObject",
                                              .Param = std::make_shared<std::string>(placed.begin(), placed.end())}}));
        EXPECT_THAT(lastBody, HasSubstr("the player is not in the room"));

        const auto interactions = Connect<InteractionServiceApi>();
        const auto comment = *Whole(interactions.CreateComment({{.EventId = live, .Body = "最高"}})).Comment;
        EXPECT_EQ(SelvikComment::Create(comment).Nickname, sample::NICKNAME);
        const int coins = server.Coins();
        const auto gift =
            Whole(interactions.CreateGiftComment({{.EventId = live, .Body = "", .Price = giftPrice, .Token = "g"}}));
        EXPECT_EQ(gift.Balance->Paid, coins - giftPrice.value());
        Whole(interactions.CreateHeart({{.EventId = live, .Quantity = 12}}));
        EXPECT_EQ(Whole(interactions.CreateStamp({{.EventId = live, .StampCode = 2}})).StampCode, 2);

        const auto special = Connect<SpecialServiceApi>();
        EXPECT_EQ(Whole(special.CreateSpecialMessage({{.Body = "ありがとう"}})).Body, "ありがとう");
        Whole(special.GetSpecialMessage({}));
    }

    void BuyAndSpendCoins() {
        const int coins = server.Coins();
        const auto products = Connect<ProductServiceApi>();
        const auto pack = SelvikProduct::Create(Whole(products.ListProducts({{.Store = PLAY}})).Products->at(0));
        Whole(products.CreatePaymentRequestParameter({{.ProductId = pack.Id}}));
        const auto receipt = *pack.ProductId + ":1:" + sample::SELVIK_ID;
        EXPECT_EQ(Whole(products.Purchase({{.Store = PLAY, .Payload = receipt}})).Paid, coins + *pack.Quantity);

        server.OpenOffer();
        const auto pricing = Connect<UserPricingServiceApi>();
        const auto offer = Whole(pricing.GetUserPricing({{.EventId = sample::ENDED_LIVE}}));
        const auto paid = Whole(pricing.PayUserPricing({{.EventId = offer.EventId, .Amount = offer.DefaultPrice}}));
        EXPECT_EQ(paid.PointBalance->Paid, coins + *pack.Quantity - *offer.DefaultPrice);
        const auto history =
            Whole(Connect<PointServiceApi>().ListHistories({{.Store = PLAY, .PageSize = 25, .PageToken = ""}}));
        EXPECT_EQ(SelvikPointHistory::Create(history.Histories->at(0)).Quantity, -*offer.DefaultPrice);
    }

    void LiveAnAccountsLife() {
        const Text email = "new@selvik.example", first = "first-password", second = "second-password";
        const auto registrations = Connect<RegistrationServiceApi>();
        registrations.CreateRegistration({{.Email = email, .EmailConfirmation = email}});
        EXPECT_EQ(Whole(registrations.GetRegistration({{.Token = MailedToken()}})).Email, email);
        registrations.VerifyRegistration({{.Token = MailedToken(),
                                           .Password = first,
                                           .PasswordConfirmation = first,
                                           .Nickname = "なぎ",
                                           .NicknameKana = "ナギ"}});

        const auto resets = Connect<PasswordResetServiceApi>();
        resets.CreatePasswordReset({{.Email = email}});
        EXPECT_EQ(Whole(resets.GetPasswordReset({{.Token = MailedToken()}})).Email, email);
        resets.VerifyPasswordReset({{.Token = MailedToken(), .Password = second, .PasswordConfirmation = second}});
        Use(*Whole(users.Login({{.Email = email, .Password = second}})).Token);
        Use(*Whole(users.UpdatePassword({{.Password = first, .PasswordConfirmation = first}})).Token);

        users.Agree({});
        EXPECT_EQ(Whole(users.CheckAgreement({})).NeedAgreement, false);
        const SelvikUpdateUserRequest rename{.UpdateMask = {{.Paths = {{"nickname"}}}},
                                             .UpdateParams = {{.Nickname = "うみ"}}};
        EXPECT_EQ(Whole(users.UpdateUser(rename)).Nickname, "うみ");
        const SelvikUpdateNotificationSettingRequest mute{
            .UpdateMask = ProtobufFieldMask{.Paths = std::vector<std::string>{"enabled", "platform"}},
            .UpdateParams = {{.Enabled = false, .Platform = PHONE}}};
        EXPECT_EQ(Whole(users.UpdateNotificationSetting(mute)).Enabled, false);

        const auto changes = Connect<EmailChangeServiceApi>();
        changes.CreateEmailChange({{.Email = "moved@selvik.example"}});
        changes.VerifyEmailChange({{.Token = MailedToken()}});
        EXPECT_EQ(Whole(users.GetUser({})).Email, "moved@selvik.example");
        users.DeleteUser({{.Email = "moved@selvik.example", .Password = first}});
    }

    DevServer server;
    std::string lastBody;
    std::shared_ptr<Configuration> configuration =
        std::make_shared<Configuration>(TextMap(), TextMap(), TextMap(), server.Url());
    UserServiceApi users = Connect<UserServiceApi>();
    EventServiceApi events = Connect<EventServiceApi>();
};

TEST_F(ApiOnDevServerThread, BothSidesAgreeOnEveryOperation) {
    BrowseSignedOut();
    const auto session = Whole(users.Login({{.Email = sample::EMAIL, .Password = DevServer::PASSWORD}}));
    Use(Whole(users.RefreshAccessToken({{.RefreshToken = session.Token->RefreshToken}})));
    Use(Whole(users.RefreshAccessTokenForWeb({})));
    ReadNews();
    GetTickets();
    AttendALive();
    BuyAndSpendCoins();

    users.Logout({});
    EXPECT_THAT([&] { users.GetUser({}); }, Throws<ApiException>(Field(&ApiException::ErrorCode, 401)));
    EXPECT_EQ(Whole(Decode<SelvikErrorResponse>(lastBody)).LocalizedMessage.value().at(0).Locale, "ja");
    LiveAnAccountsLife();

    const auto paths = server.RequestedPaths("/v1/*");
    EXPECT_EQ(std::set(paths.begin(), paths.end()).size(), 53u);
}

}  // namespace
}  // namespace selvik::api
