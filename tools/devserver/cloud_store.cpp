/*
 * Plays a cloud storage service for the client: it trades a signed assertion for a bearer token
 * and serves images to whoever presents that token. `AddCloudStore` publishes the addresses,
 * account and key file as settings, and the same constants are then checked when an assertion
 * arrives. One `CloudStore` is shared by both routes, so a token issued by `Exchange` is known to
 * `Download`. The tokens live in a map in memory, guarded by a mutex.
 */
#include <mutex>

#include "devserver/groups.h"
#include "devserver/secrets.h"
#include "devserver/service.h"
#include "devserver/service_account.h"
#include "platform/base/base64.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/text/pieces.h"

namespace selvik::devserver {
namespace {

const std::string ACCOUNT = "reader@selvik.example";
const std::string BUCKET = "selvik-screens";
const std::string COMPANY = "selvik";
const std::string TOKEN_PATH = "/oauth2/v4/token";
// Built from `BUCKET` during static initialization, which runs from top to bottom within a file,
// so it must stay below it.
const std::string OBJECTS_PATH = "/storage/v1/b/" + BUCKET + "/o/";

/// Empty for anything but unpadded base64url.
std::string DecodePiece(std::string_view piece) {
    // The characters of plain base64 are refused before the translation, which would otherwise
    // accept both alphabets.
    if (piece.find_first_of("+/=") != piece.npos) return "";
    std::string text(piece);
    std::ranges::replace(text, '-', '+');
    std::ranges::replace(text, '_', '/');
    // Fills up to a multiple of four: 6 characters get 2 signs, 8 get none thanks to the outer
    // remainder.
    text.append((4 - text.size() % 4) % 4, '=');
    return DecodeBase64(text).value_or("");
}

Reply Error(int status, const char* error) { return {.status = status, .body = Dump({{"error", error}})}; }

class CloudStore {
public:
    // `account` is declared first and so is built first; its arguments come from the parameter,
    // not from the member of the same name. The store keeps a reference, so the service must
    // outlive it.
    explicit CloudStore(const Service& service)
        : account(service.options.dataFolder, service.options.keyBits, service.options.hashRounds), service(service) {}

    Reply Exchange(const Request& request) {
        if (ValueOrEmpty(request.fields, "grant_type") != "urn:ietf:params:oauth:grant-type:jwt-bearer")
            return Error(400, "unsupported_grant_type");
        if (!IsGood(ValueOrEmpty(request.fields, "assertion"))) return Error(400, "invalid_grant");
        const auto token = NewToken();
        const std::scoped_lock lock(mutex);
        // Stored with its prefix, so that `IsAuthorized` can look up the header's value as it
        // comes. The expiry follows the service's time, so moving that on makes tokens expire.
        expiries["Bearer " + token] = service.Now() + HOUR;
        return {.body = Dump({{"access_token", token}, {"expires_in", HOUR}, {"token_type", "Bearer"}})};
    }

    Reply Download(const Request& request) {
        if (!IsAuthorized(ValueOrEmpty(request.headers, "authorization"))) return Error(401, "invalid_token");
        if (ValueOrEmpty(request.fields, "alt") != "media") return Error(400, "only media is served");
        const auto images = OBJECTS_PATH + COMPANY + "/images/";
        // An object's name must be one component of the raw target, with its slashes escaped:
        // "selvik%2Fimages%2Fa.png" passes and the decoded path then yields "a.png". Written with
        // plain slashes it is not found.
        const bool isOneComponent = request.target.find('/', OBJECTS_PATH.size()) == std::string::npos;
        if (!isOneComponent || !request.path.starts_with(images)) return Error(404, "no such object");
        const auto name = request.path.substr(images.size());
        if (!IsSafeRelativePath(name)) return Error(404, "no such object");

        // The data folder comes first, so an image there hides a sample of the same name.
        for (const auto& folder :
             {service.options.dataFolder / "images", ProgramFolder() / "../share/selvik/sample/pictures"})
            if (auto bytes = ReadFile(folder / name))
                return {.contentType = "application/octet-stream", .body = std::move(*bytes)};
        return Error(404, "no such object");
    }

    const ServiceAccount account;

private:
    bool IsGood(std::string_view assertion) const {
        const auto pieces = Split(assertion, '.');
        // The signature covers all before the last dot, "h.c" in "h.c.s", and is checked before
        // any of the content is parsed.
        if (pieces.size() != 3 || !account.HasSigned(assertion.substr(0, assertion.rfind('.')), DecodePiece(pieces[2])))
            return false;
        // Without exceptions, text that is not JSON gives a discarded value, which the object
        // check below refuses.
        Json header = Json::parse(DecodePiece(pieces[0]), nullptr, false);
        Json claims = Json::parse(DecodePiece(pieces[1]), nullptr, false);
        if (!header.is_object() || !claims.is_object()) return false;
        // Negative, fractional or missing times stop here, before the conversion to unsigned.
        if (!claims["iat"].is_number_unsigned() || !claims["exp"].is_number_unsigned()) return false;
        // Not by `Service::Now`: moving the service on by days must not put the client's clock in the wrong.
        const std::uint64_t now = duration_cast<std::chrono::seconds>(Clock::UtcNow().time_since_epoch()).count();
        // Unsigned on both sides: if a token were issued at 50 and expired at 40, the difference
        // would wrap to a huge number and fail the one-hour limit. An issue time up to a minute
        // ahead is accepted, to allow for clocks that differ a little.
        const std::uint64_t issued = claims["iat"], expires = claims["exp"];
        return header["alg"] == "RS256" && claims["iss"] == ACCOUNT && claims["aud"] == service.url + TOKEN_PATH &&
               claims["scope"] == service.url + "/auth/devstorage.read_only" && issued <= now + MINUTE &&
               now < expires && expires - issued <= HOUR;
    }

    bool IsAuthorized(const std::string& authorization) {
        const std::scoped_lock lock(mutex);
        const auto found = expiries.find(authorization);
        return found != expiries.end() && service.Now() < found->second;
    }

    const Service& service;
    // Guards `expiries`; hold it for every access to the map.
    std::mutex mutex;
    /// By the whole value of the header.
    std::map<std::string, std::int64_t> expiries;
};

}  // namespace

void AddCloudStore(Service& service) {
    // Both handlers hold a share, which keeps the store alive as long as either route.
    const auto store = std::make_shared<CloudStore>(service);
    service.settings.insert({{"storageBaseUrl", service.url},
                             {"storageScopeBaseUrl", service.url},
                             {"storageTokenUrl", service.url + TOKEN_PATH},
                             {"storageBucket", BUCKET},
                             {"storageAccount", ACCOUNT},
                             {"storageKeyFile", store->account.keyFile},
                             {"storageKeyPassword", store->account.password},
                             {"companyName", COMPANY}});
    service.AddRoute("POST", TOKEN_PATH, [store](const Request& request) { return store->Exchange(request); });
    service.AddRoute("GET", OBJECTS_PATH + "*", [store](const Request& request) { return store->Download(request); });
}

}  // namespace selvik::devserver
