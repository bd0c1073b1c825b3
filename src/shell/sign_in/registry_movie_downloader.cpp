/*
 * Finds the address of a background movie in two steps and plays it. The catalog's first item
 * names a small text resource, and the body of that resource is the movie's address. PlayMovie
 * repeats the whole lookup until it succeeds, then prepares the player, starts it and fades the
 * surface in.
 */
#include "shell/sign_in/registry_movie_downloader.h"

#include "core/download/asset_download_manager.h"
#include "core/log/live_debug.h"
#include "platform/base/log.h"
#include "platform/http/fetch.h"
#include "platform/text/pieces.h"
#include "platform/tween/tweens.h"
#include "platform/web/address.h"

namespace selvik {
namespace {

constexpr double RETRY_SECONDS = 1;
constexpr float FADE_SECONDS = 0.6f;

}  // namespace

Routine RegistryMovieDownloader::PlayMovie() {
    // The picture is cleared before the surface shows it, so no leftover frame appears while the
    // address is looked up.
    videoPlayer->ClearPicture(Color::Clear());
    surface->SetTexture(videoPlayer->Picture());
    auto url = co_await getMovieURL();
    while (!url.Success()) {
        LiveDebug::LogError(url.error);
        co_await Seconds(RETRY_SECONDS);
        url = co_await getMovieURL();
    }
    videoPlayer->SetUrl(url.content);
    videoPlayer->Prepare();
    // Playing and fading wait for the prepared player; otherwise the fade could reveal an empty
    // picture.
    co_await Until([this] { return videoPlayer->IsPrepared(); });
    videoPlayer->Play();
    Tweens::Alpha(*surface, 1, FADE_SECONDS);
}

Task<StepResult<std::string>> RegistryMovieDownloader::getMovieURL() {
    const auto catalogUrl = AssetDownloadManager::CatalogURL(ASSET_APPLICATION_NAME, ASSET_BRANCH);
    const auto catalog = co_await AssetDownloadManager::FetchCatalog(catalogUrl);
    const auto* item = catalog.Success() ? catalog.content->GetFirstItem() : nullptr;
    if (!item) co_return {"Catalog Download Error->" + catalogUrl};

    if (!AssetDownloadManager::IsAllowedDownloadUrl(item->downloadUrl))
        co_return {"Asset Download Error->" + OneLine(item->downloadUrl)};
    const auto reply = co_await GetHttp(item->downloadUrl);
    // Trimmed because a text body often ends in a line break, which would otherwise become part of
    // the address.
    const std::string movieUrl(Trim(reply.body));
    // The player would also open a file of this machine.
    if (reply.Failed() || !web::IsWebAddress(movieUrl) || !AssetDownloadManager::IsAllowedDownloadUrl(movieUrl))
        co_return {"Asset Download Error->" + OneLine(item->downloadUrl)};
    co_return {.content = movieUrl};
}

}  // namespace selvik
