/*
 * Fetches pictures over HTTP, decodes them on a worker and hands out shared textures. The public
 * calls screen the address first and then run one common routine under different limits, so a
 * refused address starts no request. That routine answers from the cache when it can; otherwise it
 * waits for the transfer, decodes the body, makes the texture and stores it. The cache keeps a
 * running sum of pixel bytes beside its map, and whatever changes one must change the other.
 */
#include "core/download/texture_downloader.h"

#include <algorithm>
#include <map>

#include "platform/base/immortal.h"
#include "platform/device/settings.h"
#include "platform/http/http.h"
#include "platform/render/pixels.h"
#include "platform/tasks/waits.h"
#include "platform/tasks/workers.h"
#include "platform/text/pieces.h"
#include "platform/text/unicode.h"

namespace selvik::TextureDownloader {
namespace {

using TexturePtr = std::shared_ptr<Texture>;

// Counts four bytes a pixel. The width is widened first, so that the product is formed in 64 bits:
// 1024 by 1024 gives 4,194,304 bytes, and sixteen of those just fill `MAX_CACHE_BYTES`.
std::int64_t BytesOf(const Texture& texture) { return std::int64_t{texture.Width()} * texture.Height() * 4; }

struct Cache {
    void Store(const std::string& url, TexturePtr texture) {
        // Two fetches of one address can overlap, and then both store. The old picture's bytes
        // come off first, or they would stay in the sum for good.
        if (const auto old = cacheTexure.find(url); old != cacheTexure.end()) bytes -= BytesOf(*old->second);
        bytes += BytesOf(*texture);
        cacheTexure[url] = std::move(texture);
        Trim();
    }

    // Drops from the front of the map, whose keys are sorted, until both limits hold: with a count
    // of 2, "a", "b" and "c" lose "a". The picture just stored can go too, as does one that alone
    // exceeds the byte limit; `Fetch` still returns it through its own pointer.
    void Trim() {
        while (!cacheTexure.empty() &&
               ((maxCacheCount >= 0 && std::ssize(cacheTexure) > maxCacheCount) || bytes > MAX_CACHE_BYTES)) {
            bytes -= BytesOf(*cacheTexure.begin()->second);
            cacheTexure.erase(cacheTexure.begin());
        }
    }

    std::map<std::string, TexturePtr> cacheTexure;
    int maxCacheCount = -1;
    std::int64_t bytes = 0;
};

/// "host" or "host:port", in lower case, as `OriginOf` gives them.
bool IsListed(const std::vector<std::string>& hosts, const HttpOrigin& origin) {
    const auto authority = origin.host + ":" + std::to_string(origin.port);
    return std::ranges::any_of(hosts,
                               [&](const std::string& host) { return host == origin.host || host == authority; });
}

// Built anew at each call. " A.example, ,b.example:8080" gives "a.example" and "b.example:8080",
// and a setting of only blanks and commas counts as empty. The fallback adds hosts without a port,
// so they match on every port.
std::vector<std::string> IconHosts() {
    const auto& settings = Settings::Current();
    std::vector<std::string> hosts;
    for (auto host : Split(settings.iconHosts, ',')) {
        host = Trim(host);
        if (!host.empty()) hosts.push_back(Unicode::ToLower(host));
    }
    if (!hosts.empty()) return hosts;
    for (const auto* url : {&settings.apiBaseUrl, &settings.webBaseUrl, &settings.twitterBaseUrl})
        if (const auto origin = OriginOf(*url)) hosts.push_back(origin->host);
    return hosts;
}

bool IsWebAddress(std::string_view url) {
    const auto startsWith = [&](std::string_view scheme) {
        return url.size() > scheme.size() && std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    };
    return startsWith("http://") || startsWith("https://");
}

struct Limits {
    std::size_t maxBytes = 0;
    std::int64_t maxPixels = 0;
    /// An icon's host is checked before the request, so a redirect could take it anywhere.
    bool followsRedirects = true;
};

/// No limit of 0 holds.
Task<TexturePtr> Fetch(std::string url, Limits limits) {
    auto& cache = Immortal<Cache>();
    if (const auto found = cache.cacheTexure.find(url); found != cache.cacheTexure.end()) co_return found->second;
    HttpRequest request{.url = url};
    if (limits.maxBytes > 0) request.maxBodyBytes = limits.maxBytes;
    request.followsRedirects = limits.followsRedirects;
    const HttpTransfer transfer(std::move(request));
    co_await Until([&] { return transfer.IsDone(); });
    auto& reply = transfer.Reply();
    if (reply.Failed()) throw std::runtime_error(reply.ErrorText());
    // A cover takes tens of milliseconds to decode, a frame's time and more: a worker decodes it, and only the
    // texture is made here.
    auto pixels = co_await OnWorker([body = std::move(reply.body), limits] {
        auto decoded = DecodeImage(body);
        if (limits.maxPixels > 0 && std::int64_t{decoded.width} * decoded.height > limits.maxPixels)
            throw std::runtime_error("The picture is too large for an icon");
        return decoded;
    });
    auto texture = std::make_shared<Texture>(std::move(pixels));
    cache.Store(url, texture);
    co_return texture;
}

}  // namespace

Observable<TexturePtr> Download(std::string url) {
    if (url.empty()) return Observable<TexturePtr>::Empty();
    return Observable<TexturePtr>::FromRoutine([url = std::move(url)] { return Fetch(url, {}); });
}

Observable<TexturePtr> DownloadIcon(std::string url) {
    if (url.empty()) return Observable<TexturePtr>::Empty();
    if (!IsIconHost(url))
        return Observable<TexturePtr>::Fail(
            std::runtime_error("An icon comes only from a host of the setting iconHosts"));
    return Observable<TexturePtr>::FromRoutine(
        [url = std::move(url)] { return Fetch(url, {MAX_ICON_BYTES, MAX_ICON_PIXELS, false}); });
}

Observable<TexturePtr> DownloadCover(std::string url) {
    if (url.empty()) return Observable<TexturePtr>::Empty();
    if (!IsWebAddress(url)) return Observable<TexturePtr>::Fail(std::runtime_error("An icon comes from the web"));
    return Observable<TexturePtr>::FromRoutine(
        [url = std::move(url)] { return Fetch(url, {MAX_ICON_BYTES, MAX_ICON_PIXELS}); });
}

// An address that does not parse, or that has another scheme, is refused before the list is built.
bool IsIconHost(std::string_view url) {
    const auto origin = OriginOf(url);
    return origin && IsWebAddress(url) && IsListed(IconHosts(), *origin);
}

void SetMaxCacheCount(int count) {
    auto& cache = Immortal<Cache>();
    cache.maxCacheCount = count;
    // A lower count takes effect at once, not at the next store; 0 empties the cache.
    cache.Trim();
}

void CacheClear() {
    auto& cache = Immortal<Cache>();
    cache.cacheTexure.clear();
    // Reset together with the map, or later stores would drop pictures to make up for bytes no
    // longer held.
    cache.bytes = 0;
}

}  // namespace selvik::TextureDownloader
