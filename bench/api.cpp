/*
 * Times a typed API call against the same POST made with libcurl alone, both sent to one scripted
 * server in turn. A sample is 200 calls, and the figure is the median of 21 ratios. Both sides use
 * the same path and get the same reply, so the ratio shows what the client code adds.
 */
#include <stdexcept>

#include <curl/curl.h>

#include "api/services/interaction_service_api.h"
#include "figure.h"
#include "support/scripted_server.h"

namespace selvik::bench {
namespace {

using namespace api;

constexpr const char* PATH = "/v1/interaction/create_comment";
constexpr const char* REQUEST = R"({"event_id":1,"body":"今日も最高でした！"})";
constexpr const char* REPLY =
    R"({"comment":{"id":"1","body":"今日も最高でした！","nickname":"なぎ","icon_url":"","price":0,"selvik_id":"u1"}})";
constexpr int CALLS = 200;

/// The same POST with nothing but libcurl, on one kept connection.
class BarePost {
public:
    explicit BarePost(const std::string& url) {
        for (const char* header : {"Accept: application/json", "Authorization: token", "User-Agent: bench",
                                   "Content-Type: application/json"})
            headers = curl_slist_append(headers, header);
        const curl_write_callback append = [](char* bytes, std::size_t, std::size_t size, void* body) {
            // libcurl passes 1 as the second argument and the byte count as the third. Returning
            // less than that count would fail the transfer.
            static_cast<std::string*>(body)->append(bytes, size);
            return size;
        };
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        // libcurl keeps this pointer without copying the text, which works because REQUEST lives
        // as long as the program.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, REQUEST);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, append);
        // The handle holds the address of this member, so a BarePost has to stay where it was
        // constructed.
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    }
    ~BarePost() {
        // The handle goes first because it still refers to the header list.
        curl_easy_cleanup(curl);
        curl_slist_free_all(headers);
    }

    void Send() {
        // The callback only appends, so the last reply must be gone before the next one is
        // compared.
        body.clear();
        if (curl_easy_perform(curl) != CURLE_OK || body != REPLY) throw std::runtime_error("The bare POST failed");
    }

private:
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    std::string body;
};

double TimeCalls(const std::function<void()>& call) {
    return Time([&] {
        for (int i = 0; i < CALLS; ++i) call();
    });
}

// In the form that the app uses, so the hand-over to the transport thread and back is counted.
double CallRatio() {
    ScriptedServer server;
    server.On(PATH, {.body = REPLY});
    const InteractionServiceApi service(server.Url());
    service.GetConfiguration()->AddApiKey("Authorization", "token");
    service.GetConfiguration()->SetUserAgent("bench");
    const auto typed = [&] {
        const auto request = SelvikCreateCommentRequest::Create({.EventId = 1, .Body = "今日も最高でした！"});
        service.CreateCommentAsyncWithHttpInfo(request).Get();
    };
    BarePost bare(server.Url(PATH));
    // If 200 bare calls take 40 ms, the typed ones may take 50 ms and still meet the limit of
    // 1.25.
    return Ratio(21, [&] { return TimeCalls(typed); }, [&] { return TimeCalls([&] { bare.Send(); }); });
}

const Figure callRatio("api.call_ratio", AtMost(1.25), CallRatio);

}  // namespace
}  // namespace selvik::bench
