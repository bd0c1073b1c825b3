/*
 * Checks how a configuration validates settings and hands them to its client, how the client picks
 * media types and writes values as text, where it puts file replies, and what a request looks like
 * on the wire. Most tests call the client directly; the last one sends requests to a scripted
 * server and inspects what arrived. The default configuration is shared between tests, so the one
 * that replaces it puts the old one back.
 */
#include "api/client/api_client.h"

#include <sstream>

#include <gmock/gmock.h>

#include "api/services/debug_service_api.h"
#include "platform/base/files.h"
#include "platform/base/iso8601.h"
#include "support/scripted_server.h"
#include "support/temp_folder.h"

namespace selvik::api {
namespace {

using namespace testing;
using namespace std::literals;

TEST(ApiConfiguration, KeepsItsClientAcrossChanges) {
    Configuration configuration;
    // Taken before the changes, so the checks below show that new settings reach a client already
    // handed out.
    const ApiClient& client = configuration.GetApiClient();
    EXPECT_EQ(configuration.Timeout(), 100000);
    configuration.SetBasePath("HTTPS://Example.TEST:443");
    configuration.SetTimeout(5);
    // Empty, without a scheme, without a host (twice), and with a space in the host. The base path
    // checked next shows that a refused value leaves the earlier one in place.
    for (const char* bad : {"", "example.test", "http://", "http:///v1", "http://a b"})
        EXPECT_THROW(configuration.SetBasePath(bad), std::invalid_argument) << bad;
    // Scheme and host are lowercased, 443 is dropped as the default port of https, and a closing
    // slash is added.
    EXPECT_EQ(client.GetHttpTransport().baseUrl, "https://example.test/");
    EXPECT_EQ(client.GetHttpTransport().timeout, 5);
    EXPECT_THAT([] { Configuration({}, {}, {}, " "); },
                ThrowsMessage<std::invalid_argument>(StrEq("The provided basePath is invalid.")));
    EXPECT_THAT([] { ApiClient(""); }, ThrowsMessage<std::invalid_argument>(StrEq("basePath cannot be empty")));
}

TEST(ApiConfiguration, ReplacingTheDefaultLeavesExistingServicesAlone) {
    // Holds on to the old default configuration, which the last line needs to restore it.
    const DebugServiceApi before;
    Configuration::SetDefault(std::make_shared<Configuration>(TextMap(), TextMap(), TextMap(), "http://new.test/Api"));
    EXPECT_EQ(before.GetBasePath(), PLACEHOLDER_BASE_PATH + "/"s);
    EXPECT_EQ(DebugServiceApi(nullptr).GetBasePath(), "http://new.test/Api");
    EXPECT_EQ(DebugServiceApi("http://own.test").GetBasePath(), "http://own.test/");
    // A client made without arguments uses the placeholder path, not the replaced default.
    EXPECT_EQ(ApiClient().GetHttpTransport().baseUrl, PLACEHOLDER_BASE_PATH + "/"s);
    // Without this, later tests in the same process would start from new.test. A failed EXPECT
    // does not end the test, so this line is still reached.
    Configuration::SetDefault(before.GetConfiguration());
}

TEST(ApiConfiguration, JoinsPrefixAndKeyAndRefusesLineBreaks) {
    Configuration configuration;
    configuration.AddApiKeyPrefix("Authorization", "P");
    EXPECT_EQ(configuration.GetApiKeyWithPrefix("Authorization"), "P ");
    configuration.AddApiKey("Authorization", "K");
    // The s suffix keeps the full three characters of the last text; as a plain C string it would
    // end at the null character and pass as "a".
    for (const auto& bad : {"a\rb"s, "a\nb"s, "a\0b"s}) {
        EXPECT_THROW(configuration.AddApiKey("Authorization", bad), std::invalid_argument);
        EXPECT_THROW(configuration.AddDefaultHeader(bad, "value"), std::invalid_argument);
        EXPECT_THROW(configuration.SetDefaultHeader({{"name", bad}}), std::invalid_argument);
        EXPECT_THROW(configuration.SetUserAgent(bad), std::invalid_argument);
    }
    // The key is still K, so none of the refused keys replaced it.
    EXPECT_EQ(configuration.GetApiKeyWithPrefix("Authorization"), "P K");
}

TEST(ApiClient, ChoosesMediaTypes) {
    for (const char* json : {"application/json", "application/json-patch+json", "A/Vnd.x+JSON \t; charset=utf-8"})
        EXPECT_TRUE(ApiClient::IsJsonMime(json)) << json;
    // The +json suffix counts only with a type and a subtype around a single slash and no space
    // inside, and "jsonp" merely starts like json.
    for (const char* other : {"", "text/plain", "a/+json", "/b+json", "a/b/c+json", "a /b+json", "application/jsonp"})
        EXPECT_FALSE(ApiClient::IsJsonMime(other)) << other;
    EXPECT_EQ(ApiClient::SelectHeaderContentType({}), "application/json");
    EXPECT_EQ(ApiClient::SelectHeaderContentType({"a/b", "APPLICATION/JSON"}), "APPLICATION/JSON");
    EXPECT_EQ(ApiClient::SelectHeaderContentType({"a/b", "c/d"}), "a/b");
    EXPECT_EQ(ApiClient::SelectHeaderAccept({}), std::nullopt);
    // A JSON entry wins in both selectors, but here the answer is the fixed lowercase name,
    // whereas the content type keeps the spelling it was given. Without JSON, Accept joins all
    // entries and the content type takes the first.
    EXPECT_EQ(ApiClient::SelectHeaderAccept({"a/b", "APPLICATION/JSON"}), "application/json");
    EXPECT_EQ(ApiClient::SelectHeaderAccept({"a/b", "c/d"}), "a/b,c/d");
}

TEST(ApiClient, TurnsParametersIntoText) {
    Configuration configuration;
    const ApiClient& client = configuration.GetApiClient();
    const std::vector<Scalar> list = {1, {}, true};
    // The empty scalar becomes empty text but keeps its place: "multi" gives a field for each
    // element, "csv" a single field with two adjacent commas.
    EXPECT_EQ(client.ParameterToKeyValuePairs("multi", "n", list), (HttpFields{{"n", "1"}, {"n", ""}, {"n", "True"}}));
    EXPECT_EQ(client.ParameterToKeyValuePairs("csv", "n", list), (HttpFields{{"n", "1,,True"}}));

    const DateTime time = ParseIso8601("2030-01-02T03:04:05.25Z").value();
    EXPECT_EQ(client.ParameterToString(time), "2030-01-02T03:04:05.2500000Z");
    // The time is taken as UTC and shifted: 210 minutes is 3:30, and 03:04:05 less 3:30 is
    // 23:34:05 on the day before.
    EXPECT_EQ(client.ParameterToString(DateTimeOffset{time, -210min}), "2030-01-01T23:34:05.2500000-03:30");
    configuration.SetDateTimeFormat("yy/M/d");
    EXPECT_EQ(client.ParameterToString(time), "30/1/2");
    // The converter keeps only the date, so the time of day is cut off before comparing.
    EXPECT_EQ(SwaggerDateConverter::Read(SwaggerDateConverter::Write(time)), floor<std::chrono::days>(time));

    EXPECT_EQ(ApiClient::ConvertType<std::int64_t>("-12"), -12);
    EXPECT_THROW(ApiClient::ConvertType<double>("1x"), std::invalid_argument);
}

TEST(ApiClient, AFileReplyStaysInAPrivateFolder) {
    const TempFolder temp;
    Configuration configuration;
    configuration.SetTempFolderPath(temp / "replies");
    // Has the same name that a reply below ends up with, to show that the reply does not overwrite
    // it.
    WriteFileAtomically(temp / "replies/x", "someone else's");
    const auto open = [&](const std::string& disposition) {
        const HttpReply reply{.headers = {{"Content-Disposition", disposition}}, .body = "bytes"};
        return ApiClient::ReadAsBytes(*configuration.GetApiClient().Deserialize<Stream>(reply));
    };
    EXPECT_EQ(open("inline"), "bytes");
    // Both slash and backslash count as separators, so only the last part, x, is left as the file
    // name.
    EXPECT_EQ(open(R"(attachment; filename="../a\x")"), "bytes");
    // Once quotes and folders are stripped, these leave nothing, "." or "..", none of which can
    // name a file.
    for (const char* name : {"a/", ".", "'..'"})
        EXPECT_THROW(open("attachment; filename="s + name), ApiException) << name;

    EXPECT_EQ(ReadFile(temp / "replies/x"), "someone else's");
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::directory_iterator(temp / "replies"))
        if (entry.is_directory()) folders.push_back(entry);
    // All the replies share one folder, and the refused names added no other.
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(status(folders[0]).permissions(), std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadFile(folders[0] / "x"), "bytes");
}

TEST(ApiClientThread, SendsPathQueryFormAndFileParts) {
    const ScriptedServer server;
    const ApiClient client(server.Url("/base/"));
    ApiRequest request{
        .path = "/{id}", .queryParams = {{"q", "あ"}}, .formParams = {{"f", "a&b"}}, .pathParams = {{"id", "a/b"}}};
    // An error status comes back as a normal reply instead of being thrown.
    EXPECT_EQ(client.CallApi(request).status, 404);
    std::istringstream content(std::string(20000, 'z'));
    request.fileParams = {ApiClient::ParameterToFile("upload", content)};
    EXPECT_EQ(client.CallApiAsync(request).Get().status, 404);

    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    // The slashes of base and path merge into one, while the slash inside the id is escaped so
    // that it stays a single segment. The query character becomes its three UTF-8 bytes.
    EXPECT_EQ(seen[0].target, "/base/a%2Fb?q=%E3%81%82");
    EXPECT_EQ(seen[0].body, "f=a%26b");
    EXPECT_THAT(seen[1].Header("Content-Type"), Optional(StartsWith("multipart/form-data; boundary=")));
    // The file alone is 20000 bytes, and the part headers and boundaries come on top.
    EXPECT_GT(std::stoi(seen[1].Header("Content-Length").value()), 20000);

    // The request still has its form field and file, so a raw body conflicts with them; the
    // refusal arrives as the task's error.
    request.postBody = "a second body";
    EXPECT_TRUE(client.CallApiAsync(request).Error());
}

}  // namespace
}  // namespace selvik::api
