/*
 * Decides whether an event's assets can be downloaded ahead of time and shows the answer. Check
 * rules out events that are too far off or have no assets without touching the network, then
 * compares the catalog's version with the one recorded on the device. SetStatus turns the result
 * into a badge or a button.
 */
#include "shell/tickets/pre_download.h"

#include <fmt/format.h>

#include "core/download/asset_download_manager.h"
#include "core/download/download_asset_version_cache.h"
#include "core/log/live_debug.h"
#include "core/time/server_time.h"
#include "platform/scene/scene_object.h"

namespace selvik {
namespace {

using Status = TicketDownloadAssetsStatus;

constexpr Color DOWNLOADABLE_COLOR{0.682f, 1, 0, 1};
constexpr Color ALREADY_DOWNLOADED_COLOR{0.114f, 0.49f, 1, 1};
constexpr char DOWNLOADABLE_TEXT[] = "最新ダウンロードあり";
constexpr char ALREADY_DOWNLOADED_TEXT[] = "ダウンロード済み";

// The parameters are taken by value because the coroutine still uses them after the fetch has
// suspended it.
Task<Status> CompareVersions(int eventId, std::string assetCode) {
    const auto catalog = co_await AssetDownloadManager::FetchCatalog(AssetDownloadManager::GetCatalogURL(assetCode));
    if (!catalog.Success()) {
        LiveDebug::LogError(fmt::format("ID={}\n{}", eventId, catalog.error));
        co_return Status::None;
    }
    // Tests for equality and not for order, so any difference from the recorded version counts as
    // downloadable.
    const bool isCurrent = catalog.content->version == DownloadAssetVersionCache::GetVersion(assetCode);
    co_return isCurrent ? Status::AlreadyDownloaded : Status::Downloadable;
}

}  // namespace

Observable<Status> PreDownloadRepository::Check(std::shared_ptr<LiveEvent> event) {
    // An event starting on the 10th at 18:00 qualifies from the 7th at 18:00, and still does once
    // it has begun. The start time is tested first, since it is dereferenced afterwards.
    const bool isSoon = event->StartTime && ServerTime::Now() >= *event->StartTime - PRE_DOWNLOAD_AVAILABLE_DAYS;
    if (!isSoon || event->AssetCode.empty()) return Just(Status::None);
    return Observable<Status>::FromRoutine([event] { return CompareVersions(event->Id, event->AssetCode); });
}

void PreDownloadAssetsButton::SetStatus(Status status) {
    const bool isDetailPage = static_cast<bool>(downloadButton);
    const bool isDownloadable = status == Status::Downloadable;
    // In a list row the frame shows for both real statuses. On the detail card it shows only for
    // AlreadyDownloaded, because the button takes its place when there is something to download.
    frameImage->Owner().SetActive(status != Status::None && !(isDetailPage && isDownloadable));
    if (isDetailPage) {
        Owner().SetActive(status != Status::None);
        downloadButton->Owner().SetActive(isDownloadable);
    }
    // None also gets the downloaded look, which does not matter while the frame is hidden.
    const Color color = isDownloadable ? DOWNLOADABLE_COLOR : ALREADY_DOWNLOADED_COLOR;
    frameImage->SetBorderColor(color);
    statusText->SetColor(color);
    statusText->SetText(isDownloadable ? DOWNLOADABLE_TEXT : ALREADY_DOWNLOADED_TEXT);
}

void PreDownloadAssetsPopup::ShowProgressBar(bool show) {
    DownloadAssetsPopup::ShowProgressBar(show);
    // Only the alpha changes, so the background keeps its own color.
    backGround->SetColor(backGround->GetColor().WithAlpha(show ? DEFAULT_ALPHA : 0));
}

}  // namespace selvik
