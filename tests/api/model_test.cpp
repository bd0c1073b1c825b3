#include <gmock/gmock.h>

#include "api/client/api_client.h"
#include "api/model/internal/field_table.h"
#include "api/models/error_reply.h"
#include "api/models/event_status.h"
#include "api/models/interaction.h"
#include "api/models/latest_info.h"
#include "api/models/mail_flows.h"
#include "api/models/ticket.h"

namespace selvik::api {
namespace {

using namespace testing;

template <class T>
T Read(std::string_view json) {
    return Decode<T>(json).value();
}

template <class T>
void ExpectRefused(T members, const std::string& message) {
    EXPECT_THAT([&] { T::Create(members); }, ThrowsMessage<InvalidDataError>(StrEq(message)));
}

template <class T>
void ExpectUnreadable(const std::string& json) {
    const auto quotesNothing = Property(&ApiException::what, Not(HasSubstr("777")));
    EXPECT_THAT([&] { Decode<T>(json); },
                Throws<ApiException>(AllOf(Field(&ApiException::ErrorCode, 500), quotesNothing)))
        << json.substr(0, 80);
}

TEST(ApiModel, CreateNamesTheFirstMissingMember) {
    ExpectRefused(SelvikLatestInfo{}, "pointBalance is a required property for SelvikLatestInfo and cannot be null");
    ExpectRefused(SelvikLatestInfo{.PointBalance = SelvikPointBalance{}},
                  "user is a required property for SelvikLatestInfo and cannot be null");
    ExpectRefused(SelvikEventStatus{}, "_event is a required property for SelvikEventStatus and cannot be null");
    EXPECT_NO_THROW(SelvikListEventsRequest::Create({.PageSize = 0, .PageToken = ""}));
}

TEST(ApiModel, ARowTakesItsJsonNameFromItsMember) {
    EXPECT_EQ(JsonNameOf<&SelvikListEventsRequest::PageToken>::VALUE, "page_token");
    EXPECT_EQ(JsonNameOf<&SelvikEvent::Title>::VALUE, "title");
    EXPECT_EQ(Required<&SelvikEvent::Title>("name").jsonName, "name");
}

TEST(ApiModel, WritesWhatIsSetEvenWhenEmpty) {
    EXPECT_EQ(ApiClient::Serialize(SelvikGetLatestInfoRequest{}), "{}");
    EXPECT_EQ(ApiClient::Serialize(SelvikEvent{.Title = "", .Price = 0, .Accepting = false, .Schedules{std::in_place}}),
              R"({"title":"","price":0,"accepting":false,"schedules":[]})");
    EXPECT_EQ(ApiClient::Serialize(EventSchedule{.Id = 1, .SalesStatus = ScheduleSalesStatus::SOLDOUT}),
              R"({"sales_status":"SOLD_OUT","id":1})");
    EXPECT_EQ(ApiClient::Serialize(SelvikInstantiateRequest{.Param = std::make_shared<std::string>()}),
              R"({"param":""})");
    EXPECT_EQ(ProtobufFieldMask{.Paths = {{"a"}}}.ToJson(), "{\n  \"paths\": [\n    \"a\"\n  ]\n}");
}

TEST(ApiModel, WhatCannotBeWrittenFailsWith500) {
    const auto failsWith500 = Throws<ApiException>(Field(&ApiException::ErrorCode, 500));
    EXPECT_THAT([] { ApiClient::Serialize(SelvikComment{.Body = "\xff"}); }, failsWith500);
    EXPECT_THAT([] { ApiClient::Serialize(SelvikEvent{.Type = SelvikEventType(4)}); }, failsWith500);
}

TEST(ApiModel, ReadingSkipsTheRequiredCheckAndUnknownNames) {
    EXPECT_EQ(Read<SelvikEvent>(R"({"title":null,"schedules":[{"sales_status":null}],"new":[{}]})"),
              SelvikEvent{.Schedules = {{EventSchedule{}}}});
    const auto entered = Read<SelvikEnterEventResponse>(R"({"gift_prices":[100,null,300],"uuids":[null,"b"]})");
    EXPECT_EQ(ApiClient::Serialize(entered), R"({"uuids":["","b"],"gift_prices":[100,null,300]})");
    for (const char* nothing : {"", " \n", "null"}) EXPECT_FALSE(Decode<SelvikEvent>(nothing));
}

TEST(ApiModel, ErrorBodiesSurviveReadingAndWriting) {
    const std::string full = R"({"error":"e","message":"m","code":3,"details":[{"type_url":"t","value":"AP8="}],)"
                             R"("bad_request":[{"field_violations":[{"field":"f","description":"d"}]}],)"
                             R"("localized_message":[{"locale":"ja","message":"失敗"}]})";
    const auto error = Read<SelvikErrorResponse>(full);
    EXPECT_EQ(*error.Details->at(0).Value, std::string("\0\xff", 2));
    EXPECT_EQ(ApiClient::Serialize(error), full);
    EXPECT_EQ(ApiClient::Serialize(Read<RuntimeError>(full)),
              R"({"error":"e","code":3,"message":"m","details":[{"type_url":"t","value":"AP8="}]})");
}

TEST(ApiModel, BadRepliesFailWithoutBeingQuoted) {
    for (const char* json :
         {R"({"title":"777)", R"("777")", "[777]", R"({"id":2147483648})", R"({"id":-2147483649})", R"({"id":777e999})",
          R"({"id":777.5})", R"({"id":"777"})", R"({"title":777})", R"({"accepting":777})", R"({"type":"777"})",
          R"({"type":null})", R"({"open_time":"777"})", R"({"schedules":{"777":1}})", R"({"schedules":[777]})"})
        ExpectUnreadable<SelvikEvent>(json);
    ExpectUnreadable<SelvikCreateHeartResponse>(R"({"received":9223372036854775808})");
    for (const char* json : {R"({"value":"777"})", R"({"value":"7=77"})", R"({"value":"=="})"})
        ExpectUnreadable<ProtobufAny>(json);
    const std::string deep = R"({"new":)" + std::string(500'000, '[') + std::string(500'000, ']') + "}";
    ExpectUnreadable<SelvikEvent>(deep);
    ExpectUnreadable<JsonValue>(deep);
}

TEST(ApiModel, PrintsEachMemberOnALine) {
    EXPECT_EQ((SelvikUpdateNotificationSettingRequest{.UpdateParams = {{.Enabled = true}}}.ToString()),
              "class SelvikUpdateNotificationSettingRequest {\n  UpdateMask: \n"
              "  UpdateParams: class SelvikUpdateNotificationSettingRequestUpdateParams {\n"
              "  RegistrationToken: \n  Enabled: True\n  Platform: 0\n}\n\n}\n");
    EXPECT_EQ((SelvikEntryEventRequest{.EventId = -5, .Store = SelvikStore::GOOGLEPLAY}.ToString()),
              "class SelvikEntryEventRequest {\n  EventId: -5\n  Store: GOOGLEPLAY\n  EventScheduleId: \n}\n");
}

template <class... T>
std::string PrintAll(std::string_view json) {
    return (Read<T>(json).ToString() + ...);
}

TEST(ApiModel, NeverPrintsACredential) {
    const auto printed = PrintAll<SelvikToken, SelvikLoginRequest, SelvikRefreshAccessTokenRequest,
                                  SelvikDeleteUserRequest, SelvikUpdatePasswordRequest, SelvikGetRegistrationRequest,
                                  SelvikVerifyRegistrationRequest, SelvikGetPasswordResetRequest,
                                  SelvikVerifyPasswordResetRequest, SelvikVerifyEmailChangeRequest>(
        R"({"password":"777","password_confirmation":"777","access_token":"777","refresh_token":"777","token":"777"})");
    EXPECT_THAT(printed, AllOf(HasSubstr("Password: *"), Not(HasSubstr("777"))));
    EXPECT_THAT(SelvikLoginRequest{}.ToString(), HasSubstr("Password: \n"));
}

TEST(ApiModel, ComparesByValueExceptForBytes) {
    const auto slots = [](const std::string& list) { return Read<SelvikEvent>(R"({"schedules":)" + list + "}"); };
    const auto utc = slots(R"([{"end_time":"2030-01-01T00:00:00Z"},{"id":2}])");
    const auto tokyo = slots(R"([{"end_time":"2030-01-01T09:00:00+09:00"},{"id":2}])");
    EXPECT_EQ(utc, tokyo);
    EXPECT_EQ(utc.GetHashCode(), tokyo.GetHashCode());
    EXPECT_NE(slots(R"([{"id":1},{"id":2}])"), slots(R"([{"id":2},{"id":1}])"));
    EXPECT_NE(slots("[]"), slots("null"));
    EXPECT_NE(SelvikPointBalance{.Paid = 0}, SelvikPointBalance{});

    const ProtobufAny detail{.Value = std::make_shared<std::string>("a")};
    EXPECT_EQ(detail, ProtobufAny(detail));
    EXPECT_NE(detail, ProtobufAny{.Value = std::make_shared<std::string>("a")});
}

TEST(ApiModel, HashSkipsAbsentMembersAndWrapsAround) {
    EXPECT_EQ(SelvikGetLatestInfoRequest{}.GetHashCode(), 41 * 59 * 59);
    EXPECT_EQ(SelvikPointBalance{.Pending = 5}.GetHashCode(), 41 * 59 + 5);
    EXPECT_EQ((SelvikPointBalance{.Paid = 5, .Pending = 3}.GetHashCode()), (41 * 59 + 5) * 59 + 3);
    EXPECT_EQ(SelvikPointBalance{.Paid = INT32_MAX}.GetHashCode(), INT32_MIN + 41 * 59 - 1);
    EXPECT_EQ(SelvikCreateHeartResponse{.Received = 0x3'0000'0005}.GetHashCode(), 41 * 59 + 6);
}

}  // namespace
}  // namespace selvik::api
