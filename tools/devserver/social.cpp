// The social network's stand-in: its three-step sign-in and the one resource that the app reads, each checking the
// request's OAuth 1.0a signature as the real provider would.
#include <charconv>
#include <mutex>
#include <random>

#include <openssl/crypto.h>

#include "devserver/groups.h"
#include "devserver/html.h"
#include "devserver/service.h"
#include "platform/base/files.h"
#include "platform/base/hex.h"
#include "platform/social/oauth1.h"

namespace selvik::devserver {
namespace {

// Handed to the app in settings.yaml, with the secret of the options.
constexpr const char* CONSUMER_KEY = "selvik-sample-consumer";

struct Account {
    std::int64_t id;
    const char* screenName;
    const char* name;
    /// Of the sample icons.
    int picture;
};

const Account ACCOUNTS[] = {{783214, "selvik_fan", "セルヴィックのファン", 1},
                            {1002003, "hoshizora_mio", "星空みお", 2}};

// The store keeps one from request_token until access_token or a denial takes it away. `verifier`
// stays empty and `userId` 0 until the user approves, so an empty verifier means "not yet
// approved".
struct RequestToken {
    std::string secret;
    std::string callback;
    std::string verifier;
    std::int64_t userId = 0;
};

struct AccessToken {
    std::string secret;
    std::int64_t userId = 0;
};

// The state shared by the sign-in handlers. `mutex` guards both maps, and since references into
// them are used after a lookup, it has to stay locked until the last such use.
struct Tokens {
    std::mutex mutex;
    std::map<std::string, RequestToken> requests;
    std::map<std::string, AccessToken> accesses;
};

// Twenty random bytes, written as 40 hex digits, so the result needs no escaping in a query or a
// form. Each thread has its own generator, which therefore needs no lock.
std::string Random() {
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::string bytes(20, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return EncodeHex(bytes);
}

// The handlers give this one answer for a missing header, an unknown token, a wrong verifier and a
// bad signature alike, so the reply doesn't tell which check failed.
Reply Unauthorized() {
    return {.status = 401, .body = R"({"errors":[{"code":32,"message":"Could not authenticate you."}]})"};
}

/// Only "%XX": a "+" in a header value is a plus. The HTTP library may have decoded the value already, which leaves
/// nothing for this to change.
std::string PercentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned value = 0;
        // Both characters after the "%" must be hex digits, hence the check that parsing stopped
        // exactly behind them: "%2B" becomes "+", while "%4G" and a "%4" at the end stay as they
        // are.
        if (text[i] == '%' && i + 2 < text.size() &&
            std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16).ptr == text.data() + i + 3) {
            out += static_cast<char>(value);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

/// The protocol parameters of the "Authorization" header, without the signature, and the signature.
std::optional<std::pair<HttpFields, std::string>> ReadHeader(const Request& request) {
    // Walks through the `name="value"` pairs. For example, `OAuth oauth_nonce="a%2Bb",
    // oauth_signature="x%3D"` yields the field oauth_nonce = `a+b` and the signature `x=`. Names
    // and values are decoded here because the signature's base string encodes them anew.
    std::string header = ValueOrEmpty(request.headers, "authorization");
    if (!header.starts_with("OAuth ")) return std::nullopt;
    HttpFields protocol;
    std::string signature;
    std::string_view rest = std::string_view(header).substr(6);
    while (!rest.empty()) {
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == ',')) rest.remove_prefix(1);
        const auto equals = rest.find("=\"");
        // Trailing text without another pair ends the loop and keeps what was read, whereas a
        // value whose quote never closes rejects the whole header.
        if (equals == std::string_view::npos) break;
        const auto close = rest.find('"', equals + 2);
        if (close == std::string_view::npos) return std::nullopt;
        std::string name = PercentDecoded(rest.substr(0, equals));
        std::string value = PercentDecoded(rest.substr(equals + 2, close - equals - 2));
        // A signature cannot cover itself, and OAuth 1.0a leaves `realm` out of the signed
        // parameters. Everything else is kept, known or not, since the client signed it too.
        if (name == "oauth_signature") {
            signature = std::move(value);
        } else if (name != "realm") {
            protocol.emplace_back(std::move(name), std::move(value));
        }
        rest.remove_prefix(close + 1);
    }
    if (signature.empty()) return std::nullopt;
    return std::pair{std::move(protocol), std::move(signature)};
}

// The first field of that name, or an empty string when there is none. Callers cannot tell a
// missing field from an empty one, which matters wherever the expected value may be empty.
std::string ProtocolField(const HttpFields& protocol, std::string_view name) {
    for (const auto& [key, value] : protocol)
        if (key == name) return value;
    return {};
}

/// Whether the request is signed by the sample consumer and by the token whose secret `tokenSecret` gives.
bool IsSigned(const Service& service, const Request& request, const HttpFields& protocol, const std::string& signature,
              const std::string& tokenSecret) {
    if (ProtocolField(protocol, "oauth_consumer_key") != CONSUMER_KEY ||
        ProtocolField(protocol, "oauth_signature_method") != "HMAC-SHA1")
        return false;
    // A copy, because the form's fields join the signed parameters but must not show up as
    // protocol fields to the caller.
    HttpFields parameters = protocol;
    // A form's fields are signed too; the query's come with the address.
    if (ValueOrEmpty(request.headers, "content-type").starts_with("application/x-www-form-urlencoded"))
        for (auto& field : DecodeFields(request.body)) parameters.push_back(std::move(field));
    // The signature covers the full address, so `service.url` has to be the very base that the app
    // was given in its settings. A different host spelling or port makes every signature fail.
    const std::string base = OAuth1SignatureBaseString(request.method, service.url + request.target, parameters);
    const std::string expected = OAuth1Signature(base, service.options.socialConsumerSecret, tokenSecret);
    // The sizes are compared first because `CRYPTO_memcmp` reads the same number of bytes from
    // both sides. Its running time does not depend on where they differ.
    return expected.size() == signature.size() &&
           CRYPTO_memcmp(expected.data(), signature.data(), expected.size()) == 0;
}

const Account* FindAccount(std::int64_t id) {
    for (const Account& account : ACCOUNTS)
        if (account.id == id) return &account;
    return nullptr;
}

/// "http://127.0.0.1:PORT" and a path or nothing after it. A prefix alone is not enough: in
/// "http://127.0.0.1:80@elsewhere/" the host is "elsewhere".
bool IsLoopbackCallback(std::string_view callback) {
    constexpr std::string_view LOOPBACK = "http://127.0.0.1:";
    if (!callback.starts_with(LOOPBACK)) return false;
    callback.remove_prefix(LOOPBACK.size());
    const auto portEnd = callback.find_first_not_of("0123456789");
    const std::string_view port = callback.substr(0, portEnd);
    if (port.empty() || port.size() > 5) return false;
    return portEnd == std::string_view::npos || callback[portEnd] == '/';
}

std::string Form(const HttpFields& fields) { return EncodeFields(fields); }

/// Where the browser goes back to, with the outcome in its query.
Reply BackToApp(const std::string& callback, const HttpFields& outcome) {
    // A callback that already has a query gets the outcome appended to it: "/cb?x=1" continues
    // with "&", "/cb" with "?".
    const std::string address = callback + (callback.find('?') == std::string::npos ? "?" : "&") + Form(outcome);
    return {.status = 302, .contentType = "text/plain", .headers = {{"Location", address}}};
}

Reply Picture(const Request& request) {
    // "avatar-783214_normal.png" and "avatar-783214_400x400.png" are the two sizes of that account's picture.
    const std::string name = request.path.substr(request.path.rfind('/') + 1);
    for (const Account& account : ACCOUNTS)
        for (const char* size : {"_normal.png", "_400x400.png"})
            if (name == fmt::format("avatar-{}{}", account.id, size))
                if (const auto bytes = ReadFile(ProgramFolder() / "../share/selvik/sample/pictures" /
                                                fmt::format("icon-{}.png", account.picture)))
                    return {.contentType = "image/png", .body = *bytes};
    // Reached for an unknown name and also when the icon's file cannot be read.
    throw Refusal::NotFound("picture");
}

}  // namespace

void AddSocial(Service& service) {
    service.settings["twitterBaseUrl"] = service.url + "/social/";
    service.settings["twitterConsumerKey"] = CONSUMER_KEY;
    service.settings["twitterConsumerSecret"] = service.options.socialConsumerSecret;
    // Each handler that needs the store holds a copy of this pointer, which keeps the tokens alive
    // after this function returns.
    const auto tokens = std::make_shared<Tokens>();

    service.AddRoute("POST", "/social/oauth/request_token", [&service, tokens](const Request& request) -> Reply {
        const auto header = ReadHeader(request);
        // There is no token at this step, so the signature is made with the consumer's secret and
        // an empty token secret.
        if (!header || !IsSigned(service, request, header->first, header->second, "")) return Unauthorized();
        const std::string callback = ProtocolField(header->first, "oauth_callback");
        // The app's return address is its own loopback port; nothing else may receive a verifier.
        if (!IsLoopbackCallback(callback)) return {.status = 403, .body = R"({"errors":[{"code":415}]})"};
        const std::string token = Random(), secret = Random();
        const std::scoped_lock lock(tokens->mutex);
        // Verifier and user are left at their defaults, which marks the token as waiting for
        // approval.
        tokens->requests[token] = {.secret = secret, .callback = callback};
        return {.contentType = "application/x-www-form-urlencoded",
                .body = Form(
                    {{"oauth_token", token}, {"oauth_token_secret", secret}, {"oauth_callback_confirmed", "true"}})};
    });

    // Opened by the browser, so there is no signature to check. It changes nothing; the token
    // moves on only when one of the buttons is followed.
    service.AddRoute("GET", "/social/oauth/authorize", [tokens](const Request& request) {
        const std::string token = ValueOrEmpty(request.fields, "oauth_token");
        {
            const std::scoped_lock lock(tokens->mutex);
            if (!tokens->requests.contains(token))
                return html::Page("連携できません",
                                  html::Card("連携できません", html::Paragraph("もう一度アプリからお試しください。")),
                                  400);
        }
        std::string buttons;
        for (const Account& account : ACCOUNTS)
            buttons += html::Button(fmt::format("@{} で連携する", account.screenName),
                                    fmt::format("/social/oauth/authorize/approve?oauth_token={}&user_id={}",
                                                PercentEncode(token), account.id));
        buttons += html::Button("キャンセル", "/social/oauth/authorize/deny?oauth_token=" + PercentEncode(token));
        return html::Page("アカウントの連携", html::Card("Selvikにアカウントの利用を許可しますか？", buttons,
                                                         "プロフィール画像がSelvikのアイコンになります。"));
    });

    service.AddRoute("GET", "/social/oauth/authorize/approve", [tokens](const Request& request) -> Reply {
        const std::string token = ValueOrEmpty(request.fields, "oauth_token");
        // `atoll` gives 0 for a missing or non-numeric id. No account has that id, so the lookup
        // returns null and the request is refused below.
        const Account* account = FindAccount(std::atoll(ValueOrEmpty(request.fields, "user_id").c_str()));
        const std::scoped_lock lock(tokens->mutex);
        const auto found = tokens->requests.find(token);
        if (found == tokens->requests.end() || !account) throw Refusal::NotFound("request token");
        // Approving the same token again draws a new verifier and replaces the user, so an earlier
        // verifier no longer works.
        found->second.verifier = Random();
        found->second.userId = account->id;
        return BackToApp(found->second.callback, {{"oauth_token", token}, {"oauth_verifier", found->second.verifier}});
    });

    service.AddRoute("GET", "/social/oauth/authorize/deny", [tokens](const Request& request) -> Reply {
        const std::string token = ValueOrEmpty(request.fields, "oauth_token");
        const std::scoped_lock lock(tokens->mutex);
        const auto found = tokens->requests.find(token);
        if (found == tokens->requests.end()) throw Refusal::NotFound("request token");
        // Copied before the erase, which destroys the entry that holds it. Once erased, the token
        // can be neither approved nor exchanged.
        const std::string callback = found->second.callback;
        tokens->requests.erase(found);
        return BackToApp(callback, {{"denied", token}});
    });

    service.AddRoute("POST", "/social/oauth/access_token", [&service, tokens](const Request& request) -> Reply {
        const auto header = ReadHeader(request);
        if (!header) return Unauthorized();
        const std::string token = ProtocolField(header->first, "oauth_token");
        // Held from the lookup to the erase, so that two simultaneous exchanges of one request
        // token cannot both succeed.
        const std::scoped_lock lock(tokens->mutex);
        const auto found = tokens->requests.find(token);
        // The empty verifier is checked first: a request without oauth_verifier reads as "", which
        // would otherwise equal the verifier of a token that nobody has approved.
        if (found == tokens->requests.end() || found->second.verifier.empty() ||
            ProtocolField(header->first, "oauth_verifier") != found->second.verifier ||
            !IsSigned(service, request, header->first, header->second, found->second.secret))
            return Unauthorized();
        const std::int64_t userId = found->second.userId;
        // A request token buys one access token; a repeated exchange finds nothing and gets a 401.
        // The user id is read beforehand because the entry goes away here.
        tokens->requests.erase(found);
        // The token starts with the user's id, as in "783214-" followed by 40 hex digits.
        const std::string access = fmt::format("{}-{}", userId, Random()), secret = Random();
        tokens->accesses[access] = {.secret = secret, .userId = userId};
        // `FindAccount` cannot return null here, since approve stores only the id of an account
        // that it has found, and a token without approval was turned away above.
        return {.contentType = "application/x-www-form-urlencoded",
                .body = Form({{"oauth_token", access},
                              {"oauth_token_secret", secret},
                              {"user_id", std::to_string(userId)},
                              {"screen_name", FindAccount(userId)->screenName}})};
    });

    service.AddRoute("GET", "/social/1.1/users/show.json", [&service, tokens](const Request& request) -> Reply {
        const auto header = ReadHeader(request);
        if (!header) return Unauthorized();
        {
            // Stays locked during the signature check, which reads the secret out of the map's
            // entry.
            const std::scoped_lock lock(tokens->mutex);
            const auto found = tokens->accesses.find(ProtocolField(header->first, "oauth_token"));
            if (found == tokens->accesses.end() ||
                !IsSigned(service, request, header->first, header->second, found->second.secret))
                return Unauthorized();
        }
        // The account shown is the one that `user_id` names; the token only has to be valid.
        const Account* account = FindAccount(std::atoll(ValueOrEmpty(request.fields, "user_id").c_str()));
        if (!account) return {.status = 404, .body = R"({"errors":[{"code":50,"message":"User not found."}]})"};
        // The picture's address must keep the form that `Picture` compares with, or the app's
        // download ends in a 404.
        return {.body = Dump({{"id", account->id},
                              {"id_str", std::to_string(account->id)},
                              {"screen_name", account->screenName},
                              {"name", account->name},
                              {"profile_image_url_https",
                               fmt::format("{}/social/pictures/avatar-{}_normal.png", service.url, account->id)}})};
    });

    service.AddRoute("GET", "/social/pictures/*", Picture);
}

}  // namespace selvik::devserver
