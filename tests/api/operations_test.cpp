#include <set>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "support/all_services.h"
#include "support/scripted_server.h"

namespace selvik::api {
namespace {

using Json = nlohmann::json;

// Every member of every reply, as the service spells it. Single quotes stand for double ones.
const std::string USER =
    "{'selvik_id':'u1','email':'e','nickname':'なぎ','nickname_kana':'ナギ','sns_username':'s','icon_url_large':'l','"
    "icon_url_small':'m'}";
const std::string TOKEN = "{'access_token':'a','valid_duration':'3600s','refresh_token':'r'}";
const std::string SESSION = "{'token':" + TOKEN + ",'user':" + USER + "}";
const std::string BALANCE = "{'paid':500,'pending':20}";
const std::string LATEST =
    "{'announce_publish_time':'2030-01-01T00:00:00Z','in_app_messages':[{'title':'t','body':'b','publish_time':'2030-"
    "01-02T00:00:00Z'}],'point_balance':" +
    BALANCE + ",'user':" + USER + ",'notification_setting':{'enabled':false},'user_pricing_event_ids':[3,null]}";
const std::string ANNOUNCE =
    "{'id':7,'title':'t','article':'a','attachment_url':'u','publish_time':'2030-01-01T00:00:00Z','notification_time':'"
    "2030-01-02T00:00:00Z','create_time':'2030-01-03T00:00:00Z','update_time':'2030-01-04T00:00:00Z'}";
const std::string LISTING =
    "'title':'t','cover_image_url':'c','price':300,'have_lottery':true,'description':'d','sales_start_time':'2030-01-"
    "01T00:00:00Z','sales_end_time':'2030-01-02T00:00:00Z','open_time':'2030-01-03T00:00:00Z','start_time':'2030-01-"
    "04T00:00:00Z','end_time':'2030-01-05T00:00:00Z'";
const std::string VENUE = "'place':'KELVANDORA_GEKIJO','asset_code':'a','have_sendoff':false,'content_code':9";
const std::string EVENT =
    "{'id':1,'type':'TALK_LIVE'," + LISTING + "," + VENUE +
    ",'sendoff_start_time':'2030-01-06T00:00:00Z','entry_status':'APPLIED','entry_status_update_time':'2030-01-07T00:"
    "00:00Z','lottery_time':'2030-01-08T00:00:00Z','accepting':true,'purcahse_note':'n','schedules':[{'sales_status':'"
    "PURCHASED','id':2,'scheduled_start_time':'2030-01-09T00:00:00Z','scheduled_end_time':'2030-01-10T00:00:00Z','end_"
    "time':'2030-01-11T00:00:00Z'}]}";
const std::string ONE_EVENT = "{'event':" + EVENT + "}";
const std::string TICKET = "{'event_id':1,'type':'TALK'," + LISTING + "," + VENUE +
                           ",'event_schedule_id':2,'scheduled_end_time':'2030-01-06T00:00:00Z','entry_status':'WIN'}";
const std::string ROOM =
    "{'player_id':1,'ip_addr':'i','port':2,'room_id':'18446744073709551615','number':3,'scene_id':4,'content_code':5,'"
    "display_number':6,'debug_room':true}";
const std::string QUEUE = "{'current_number':1,'interval':30,'message':''}";
const std::string COMMENT = "{'id':'c1','body':'b','nickname':'n','icon_url':'i','price':100,'selvik_id':'u1'}";
const std::string PAYMENT_FORM =
    "{'trading_id':'1','payment_type':'2','fix_params':'3','id':'4','hc':'5','seq_merchant_id':'6','merchant_name':'7',"
    "'payment_detail':'8','payment_detail_kana':'9','payment_term_day':'10','payment_term_min':'11','banner_url':'12','"
    "free_memo':'13','return_url':'14','stop_return_url':'15','copy_right':'16','customer_family_name':'17','customer_"
    "name':'18','customer_family_name_kana':'19','customer_name_kana':'20','isbtob':'21','site_id':'22','company_name':"
    "'23','finish_disable':'24','payment_class':'25','use_card_conf_number':'26','stock_card_mode':'27','customer_id':'"
    "28','threedsecure_ryaku':'29','sales_flg':'30','appendix':'31'}";
const std::string OFFER =
    "{'event_id':1,'event_title':'e','title':'t','body':'b','image_url':'i','coin_prices':[100,500],'default_price':"
    "100,'positive_image_url':'p','negative_image_url':'n','thankyou_message':'m','thankyou_image_url':'u'}";
const std::string ANYTHING = "{'any':[1,{'thing':null}]}";

struct Row {
    const char* path;
    /// Makes the call, and writes the decoded reply out again.
    std::string (*call)();
    /// Empty for no body.
    std::string request;
    std::string reply;
};

#define CALL(Api, ...) [] { return Api##ServiceApi().__VA_ARGS__.value().ToJson(); }

constexpr auto PLAY = SelvikStore::GOOGLEPLAY;
using Platform = SelvikAnnouncePlatform;

// clang-format off
const Row ROWS[] = {
    {"user/agree", CALL(User, Agree({})), "{}", ANYTHING},
    {"user/check_agreement", CALL(User, CheckAgreement({})),
     "{}", "{'need_agreement':true,'change_time':'2030-01-01T00:00:00Z'}"},
    {"user/delete", CALL(User, DeleteUser({{.Email = "e", .Password = "p"}})), "{'email':'e','password':'p'}", "{}"},
    {"user/get_latest_info", CALL(User, GetLatestInfo({{.Store = PLAY, .Platform = Platform::ANDROID}})),
     "{'store':'GOOGLE_PLAY','platform':'ANDROID'}", LATEST},
    {"user/get", CALL(User, GetUser({})), "{}", USER},
    {"user/login", CALL(User, Login({{.Email = "e", .Password = "p"}})), "{'email':'e','password':'p'}", SESSION},
    {"user/logout", CALL(User, Logout({})), "{}", ANYTHING},
    {"user/refresh_access_token", CALL(User, RefreshAccessToken({{.RefreshToken = "r"}})),
     "{'refresh_token':'r'}", TOKEN},
    {"user/refresh_access_token_for_web", CALL(User, RefreshAccessTokenForWeb({})), "{}", TOKEN},
    {"user/update_notification_setting",
     CALL(User, UpdateNotificationSetting({{.UpdateMask = {{.Paths = {{"enabled"}}}},
          .UpdateParams = {{.RegistrationToken = "t", .Enabled = false, .Platform = Platform::UNUSED}}}})),
     "{'update_mask':{'paths':['enabled']},"
     "'update_params':{'registration_token':'t','enabled':false,'platform':'UNUSED'}}", "{'enabled':false}"},
    {"user/update_password", CALL(User, UpdatePassword({{.Password = "p", .PasswordConfirmation = "q"}})),
     "{'password':'p','password_confirmation':'q'}", SESSION},
    {"user/update",
     CALL(User, UpdateUser({{.UpdateMask = {{.Paths = {{"icon_url"}}}},
          .UpdateParams = {{.Nickname = "n", .NicknameKana = "k", .SnsUsername = "s", .IconUrl = "i"}}}})),
     "{'update_mask':{'paths':['icon_url']},"
     "'update_params':{'nickname':'n','nickname_kana':'k','sns_username':'s','icon_url':'i'}}", USER},

    {"registrations/create", CALL(Registration, CreateRegistration({{.Email = "e", .EmailConfirmation = "f"}})),
     "{'email':'e','email_confirmation':'f'}", ANYTHING},
    {"registrations/get", CALL(Registration, GetRegistration({{.Token = "t"}})), "{'token':'t'}", "{'email':'e'}"},
    {"registrations/verify",
     CALL(Registration, VerifyRegistration({{.Token = "t", .Password = "p", .PasswordConfirmation = "q",
                                             .Nickname = "n", .NicknameKana = "k"}})),
     "{'token':'t','password':'p','password_confirmation':'q','nickname':'n','nickname_kana':'k'}", ANYTHING},
    {"password_reset/create", CALL(PasswordReset, CreatePasswordReset({{.Email = ""}})), "{'email':''}", ANYTHING},
    {"password_reset/get", CALL(PasswordReset, GetPasswordReset({{.Token = "t"}})), "{'token':'t'}", "{'email':'e'}"},
    {"password_reset/verify",
     CALL(PasswordReset, VerifyPasswordReset({{.Token = "t", .Password = "p", .PasswordConfirmation = "q"}})),
     "{'token':'t','password':'p','password_confirmation':'q'}", ANYTHING},
    {"email_change/create", CALL(EmailChange, CreateEmailChange({{.Email = "e"}})), "{'email':'e'}", ANYTHING},
    {"email_change/verify", CALL(EmailChange, VerifyEmailChange({{.Token = "t"}})), "{'token':'t'}", ANYTHING},

    {"network/get_check_servers", CALL(Network, GetCheckServers()), "", "{'check_servers':[{'ip_addr':'i','port':1}]}"},
    {"network/get_streaming_check_servers", CALL(Network, GetStreamingCheckServers()),
     "", "{'streaming_check_servers':[{'ip_addr':'i','port':1,'room_id':'2','player_id':3}]}"},
    {"announce/get", CALL(Announce, GetAnnounce({{.Id = 7, .Platform = Platform::WEB}})),
     "{'id':7,'platform':'WEB'}", ANNOUNCE},
    {"announce/list", CALL(Announce, ListAnnounces({{.PageSize = 20, .PageToken = "", .Platform = Platform::IOS}})),
     "{'page_size':20,'page_token':'','platform':'IOS'}", "{'announces':[" + ANNOUNCE + "],'next_page_token':'n'}"},
    {"document/privacy_policy", CALL(Document, GetPrivacyPolicy({})), "{}", "{'body':'b'}"},
    {"document/terms", CALL(Document, GetTerms({})), "{}", "{'body':'b'}"},
    {"debug/echo", CALL(Debug, Echo({{.Value = "a"}})), "{'value':'a'}", "{'value':'b'}"},
    {"debug/echo_with_auth", CALL(Debug, EchoWithAuth({{.Value = "a"}})), "{'value':'a'}", "{'value':'b'}"},

    {"event/enter", CALL(Event, EnterEvent({{.EventId = 1}})),
     "{'event_id':1}", "{'icon_urls':['i'],'heart':5,'uuids':['u'],'gift_prices':[100,null,300]}"},
    {"event/entry_event", CALL(Event, EntryEvent({{.EventId = 1, .Store = PLAY, .EventScheduleId = 2}})),
     "{'event_id':1,'store':'GOOGLE_PLAY','event_schedule_id':2}",
     "{'event':" + EVENT + ",'point_balance':" + BALANCE + "}"},
    {"event/get", CALL(Event, GetEvent({{.EventId = 1}})), "{'event_id':1}", ONE_EVENT},
    {"event/get_by_serial_code", CALL(Event, GetEventBySerialCode({{.SerialCode = "s"}})),
     "{'serial_code':'s'}", ONE_EVENT},
    {"event/get_event_status", CALL(Event, GetEventStatus({{.EventId = 1, .EventScheduleId = 2}})),
     "{'event_id':1,'event_schedule_id':2}",
     "{'event':" + EVENT + ",'room':" + ROOM + ",'sendoff_status':" + QUEUE + ",'sendoff_room':" + ROOM +
     ",'talk_status':" + QUEUE + "}"},
    {"event/instantiate",
     CALL(Event, Instantiate({{.EventId = 1, .Type = SelvikEventRoomType::SENDOFF, .PrefabName = "p",
                               .Param = std::make_shared<std::string>("\xfb\xff"), .EventScheduleId = 2}})),
     "{'event_id':1,'type':'SENDOFF','prefab_name':'p','param':'+/8=','event_schedule_id':2}", ANYTHING},
    {"event/list_audiences", CALL(Event, ListAudiences({{.EventId = 1, .EventScheduleId = 2}})),
     "{'event_id':1,'event_schedule_id':2}",
     "{'audiences':[{'player_id':1,'number':2,'icon_url':'i','nickname':'n','nickname_kana':'k',"
     "'twitter_name':'t','penlight':3}]}"},
    {"event/list",
     CALL(Event, ListEvents({{.ListEventsType = ListEventsRequestListEventsType::FORSALE, .PageSize = 100,
                              .PageToken = ""}})),
     "{'list_events_type':'FOR_SALE','page_size':100,'page_token':''}",
     "{'events':[" + EVENT + "," + EVENT + "],'next_page_token':''}"},
    {"event/list_tickets", CALL(Event, ListTickets({{.PageSize = 100, .PageToken = "p"}})),
     "{'page_size':100,'page_token':'p'}", "{'tickets':[" + TICKET + "],'next_page_token':'n'}"},
    {"event/redeem_serial_code", CALL(Event, RedeemSerialCode({{.SerialCode = "s"}})), "{'serial_code':'s'}", ONE_EVENT},
    {"event/set_audience_params",
     CALL(Event, SetAudienceParams({{.EventId = 1, .Type = SelvikEventRoomType::FOREVENT, .Penlight = 2}})),
     "{'event_id':1,'type':'FOR_EVENT','penlight':2}", "{'event_id':1,'type':'SENDOFF','penlight':3}"},
    {"public_event/get", CALL(PublicEvent, GetEvent({{.EventId = 0}})),
     "{'event_id':0}", "{'id':1,'type':'LIVE','lottery_time':'2030-01-08T00:00:00Z'," + LISTING + "}"},
    {"public_event/list", CALL(PublicEvent, ListEvents({{.PageSize = 5, .PageToken = ""}})),
     "{'page_size':5,'page_token':''}",
     "{'events':[{'id':1,'title':'t','cover_image_url':'c','start_time':'2030-01-01T00:00:00Z'}],'next_page_token':''}"},

    {"product/create_payment_request_parameter", CALL(Product, CreatePaymentRequestParameter({{.ProductId = 4}})),
     "{'product_id':4}", PAYMENT_FORM},
    {"product/list", CALL(Product, ListProducts({{.Store = SelvikStore::APPSTORE}})), "{'store':'APP_STORE'}",
     "{'products':[{'product_id':'p','store':'STORE_WEB','quantity':100,'id':4,'price':120}]}"},
    {"product/purchase", CALL(Product, Purchase({{.Store = PLAY, .Payload = "p"}})),
     "{'store':'GOOGLE_PLAY','payload':'p'}", BALANCE},
    {"point/histories", CALL(Point, ListHistories({{.Store = PLAY, .PageSize = 25, .PageToken = ""}})),
     "{'store':'GOOGLE_PLAY','page_size':25,'page_token':''}",
     "{'histories':[{'date':'1月2日','title':'t','quantity':-300}],'next_page_token':''}"},
    {"user_pricing/get", CALL(UserPricing, GetUserPricing({{.EventId = 1}})), "{'event_id':1}", OFFER},
    {"user_pricing/pay", CALL(UserPricing, PayUserPricing({{.EventId = 1, .Amount = 0}})),
     "{'event_id':1,'amount':0}", "{'event_id':1,'amount':0,'point_balance':" + BALANCE + "}"},

    {"interaction/create_comment", CALL(Interaction, CreateComment({{.EventId = 1, .Body = "最高"}})),
     "{'event_id':1,'body':'最高'}", "{'comment':" + COMMENT + "}"},
    {"interaction/create_gift_comment",
     CALL(Interaction, CreateGiftComment({{.EventId = 1, .Body = "", .Price = 100, .Token = "t"}})),
     "{'event_id':1,'body':'','price':100,'token':'t'}", "{'comment':" + COMMENT + ",'balance':" + BALANCE + "}"},
    {"interaction/create_heart", CALL(Interaction, CreateHeart({{.EventId = 1, .Quantity = 5'000'000'000}})),
     "{'event_id':1,'quantity':5000000000}", "{'received':9223372036854775807}"},
    {"interaction/create_stamp", CALL(Interaction, CreateStamp({{.EventId = 1, .StampCode = 2}})),
     "{'event_id':1,'stamp_code':2}", "{'stamp_code':2,'user_uuid':'u','nickname':'n'}"},
    {"special/create_message", CALL(Special, CreateSpecialMessage({{.Body = "a"}})), "{'body':'a'}", "{'body':'b'}"},
    {"special/get_message", CALL(Special, GetSpecialMessage({})), "{}", "{'body':'b'}"},
};
// clang-format on

std::string Requoted(std::string text) {
    std::ranges::replace(text, '\'', '"');
    return text;
}

TEST(ApiOperationsThread, EachPostsItsRequestToItsPathAndDecodesItsReply) {
    ScriptedServer server;
    Configuration::Default()->SetBasePath(server.Url());
    std::set<std::string> paths;
    for (const Row& row : ROWS) {
        const auto path = std::string("/v1/") + row.path;
        SCOPED_TRACE(path);
        server.On(path, {.body = Requoted(row.reply)});
        EXPECT_EQ(Json::parse(row.call()), Json::parse(Requoted(row.reply)));

        const SeenRequest seen = server.Requests().back();
        EXPECT_EQ(seen.method + ' ' + seen.target, "POST " + path);
        EXPECT_EQ(seen.body, Requoted(row.request));
        EXPECT_EQ(seen.Header("Content-Type"), row.request.empty() ? Text() : "application/json");
        paths.insert(path);
    }
    EXPECT_EQ(paths.size(), 53u);
    Configuration::Default()->SetBasePath(PLACEHOLDER_BASE_PATH);
}

}  // namespace
}  // namespace selvik::api
