#include "core/download/texture_downloader.h"

#include <map>

#include "platform/base/immortal.h"
#include "platform/http/http.h"
#include "platform/render/pixels.h"
#include "platform/tasks/waits.h"

namespace selvik::TextureDownloader {
namespace {

using TexturePtr = std::shared_ptr<Texture>;

struct Cache {
    void Trim() {
        while (maxCacheCount >= 0 && std::ssize(cacheTexure) > maxCacheCount) cacheTexure.erase(cacheTexure.begin());
    }

    std::map<std::string, TexturePtr> cacheTexure;
    int maxCacheCount = -1;
};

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
};

/// No limit of 0 holds.
Task<TexturePtr> Fetch(std::string url, Limits limits) {
    auto& cache = Immortal<Cache>();
    if (const auto found = cache.cacheTexure.find(url); found != cache.cacheTexure.end()) co_return found->second;
    HttpRequest request{.url = url};
    if (limits.maxBytes > 0) request.maxBodyBytes = limits.maxBytes;
    const HttpTransfer transfer(std::move(request));
    co_await Until([&] { return transfer.IsDone(); });
    const auto& reply = transfer.Reply();
    if (reply.Failed()) throw std::runtime_error(reply.ErrorText());
    auto pixels = DecodeImage(reply.body);
    if (limits.maxPixels > 0 && std::int64_t{pixels.width} * pixels.height > limits.maxPixels)
        throw std::runtime_error("The picture is too large for an icon");
    auto texture = std::make_shared<Texture>(std::move(pixels));
    cache.cacheTexure[url] = texture;
    cache.Trim();
    co_return texture;
}

}  // namespace

Observable<TexturePtr> Download(std::string url) {
    if (url.empty()) return Observable<TexturePtr>::Empty();
    return Observable<TexturePtr>::FromRoutine([url = std::move(url)] { return Fetch(url, {}); });
}

Observable<TexturePtr> DownloadIcon(std::string url) {
    if (url.empty()) return Observable<TexturePtr>::Empty();
    if (!IsWebAddress(url)) return Observable<TexturePtr>::Fail(std::runtime_error("An icon comes from the web"));
    return Observable<TexturePtr>::FromRoutine(
        [url = std::move(url)] { return Fetch(url, {MAX_ICON_BYTES, MAX_ICON_PIXELS}); });
}

void SetMaxCacheCount(int count) {
    auto& cache = Immortal<Cache>();
    cache.maxCacheCount = count;
    cache.Trim();
}

void CacheClear() { Immortal<Cache>().cacheTexure.clear(); }

}  // namespace selvik::TextureDownloader
