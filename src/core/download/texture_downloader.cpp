#include "core/download/texture_downloader.h"

#include <map>

#include "platform/base/immortal.h"
#include "platform/http/fetch.h"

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

Task<TexturePtr> Fetch(std::string url) {
    auto& cache = Immortal<Cache>();
    if (const auto found = cache.cacheTexure.find(url); found != cache.cacheTexure.end()) co_return found->second;
    const auto reply = co_await GetHttp(url);
    if (reply.Failed()) throw std::runtime_error(reply.ErrorText());
    auto texture = std::make_shared<Texture>(DecodeImage(reply.body));
    cache.cacheTexure[url] = texture;
    cache.Trim();
    co_return texture;
}

}  // namespace

Observable<TexturePtr> Download(std::string url) {
    if (url.empty()) return Observable<TexturePtr>::Empty();
    return Observable<TexturePtr>::FromRoutine([url = std::move(url)] { return Fetch(url); });
}

void SetMaxCacheCount(int count) {
    auto& cache = Immortal<Cache>();
    cache.maxCacheCount = count;
    cache.Trim();
}

void CacheClear() { Immortal<Cache>().cacheTexure.clear(); }

}  // namespace selvik::TextureDownloader
