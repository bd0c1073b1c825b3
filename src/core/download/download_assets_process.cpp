/*
 * Runs a download as a chain of steps joined by dialogs. Prepare syncs the catalog, deletes unused
 * files and works out what is missing; ConfirmSize then asks the user, and the accept button
 * starts DownloadAssetsAsync. Errors that escape either part are caught in Attempt and shown with
 * a retry button, which starts again from the catalog. A run ends in Finish, and where the content
 * is complete, Complete has run before it.
 */
#include "core/download/download_assets_process.h"

#include <fmt/format.h>

#include "core/content/asset_load_manager.h"
#include "core/download/asset_download_manager.h"
#include "core/download/download_asset_version_cache.h"
#include "core/loading/loading_director.h"
#include "core/sound/sound_manager.h"
#include "platform/base/log.h"
#include "platform/device/device.h"

namespace selvik {
namespace {

constexpr char MESSAGE_CONNECTION_FAILED[] = "接続に失敗しました";
constexpr char MESSAGE_DOWNLOAD_FAILED[] = "ダウンロードに失敗しました";
constexpr char MESSAGE_PLEASE_RETRY[] = "通信環境をご確認のうえ再度お試しください";
constexpr char MESSAGE_DATA_DOWNLOADING[] = "データをダウンロード中です";
constexpr char MESSAGE_STORAGE_EMPTY[] = "空き容量不足";
constexpr char MESSAGE_STORAGE_EMPTY_BODY[] =
    "ダウンロードに必要な容量が\n{}MB不足しています\n十分な空き容量を確保して再度お試しください";
constexpr char NORMAL_DOWNLOAD_DIALOG[] =
    "データのダウンロードを開始します\n通信量が大きくなる場合があるため、\n"
    "Wi-Fi環境でのダウンロードを推奨します\n{:.2f}MB";
constexpr char PREDOWNALOD_DIALOG[] =
    "事前に最新データをダウンロードすることで\n少ない待ち時間で会場にご入場いただけます\n"
    "最新データをダウンロードしますか?\n※Wi-Fi環境でのダウンロード推奨\n{:.2f}MB";

std::string AskToRetry(std::string_view failure) { return fmt::format("{}\n{}", failure, MESSAGE_PLEASE_RETRY); }

/// Halves go to even.
double ToTwoDecimals(double value) { return std::nearbyint(value * 100) / 100; }

// Negative sizes count as 0. As an example, 1,572,864 bytes give 1.5.
double Megabytes(const std::vector<SelvikAssetCatalogItem>& items) {
    double bytes = 0;
    for (const auto& item : items) bytes += std::max<double>(item.Filesize(), 0);
    return ToTwoDecimals(bytes / (1 << 20));
}

// A size of 2048 at 0.5 gives "1,024 / 2,048". The minimum matters for large files, since a float
// cannot hold each whole number above 16,777,216: a size of 16,777,219 becomes 16,777,220 on the
// way, and is capped again. A negative size is shown as 0.
std::string ByteCounts(std::int64_t size, float progress) {
    const auto total = static_cast<std::uint64_t>(std::max<std::int64_t>(size, 0));
    const auto done = static_cast<std::uint64_t>(std::round(static_cast<float>(total) * progress));
    return fmt::format("{} / {}", fmt::group_digits(std::min(done, total)), fmt::group_digits(total));
}

}  // namespace

void DownloadAssetsProcess::Initialize(DownloadAssetsParam param, Ref<IDownloadProcessView> processView) {
    userDownloadParam = std::move(param);
    view = processView;
    view->ShowProgressBar(false);
}

Routine DownloadAssetsProcess::StartDownload() { return Attempt(Prepare()); }

Routine DownloadAssetsProcess::Attempt(Routine step) {
    std::string error;
    try {
        co_await step;
        co_return;
    } catch (...) {
        // Only the text is taken here, because C++ does not allow co_await inside a catch block;
        // the dialog is awaited after it.
        error = ErrorText(std::current_exception());
    }
    LiveDebug::LogError(error);
    LoadingDirector::Instance().HiddenLoading();
    co_await ShowErrorDialog(fmt::format("{}\n{}", MESSAGE_DOWNLOAD_FAILED, error),
                             AskToRetry(MESSAGE_DOWNLOAD_FAILED));
}

Routine DownloadAssetsProcess::Prepare() {
    view->OutputMessage(MESSAGE_DATA_DOWNLOADING);
    const auto synced = co_await AssetDownloadManager::SyncSelvikAssetsCatalog(userDownloadParam.IP);
    if (!synced.Success()) {
        LiveDebug::LogError(synced.error);
        // A failed sync is reported here with its own message and does not reach Attempt, which
        // would speak of a failed download.
        co_return co_await ShowErrorDialog(MESSAGE_CONNECTION_FAILED, AskToRetry(MESSAGE_CONNECTION_FAILED));
    }
    // Taken right after the sync, with no wait in between in which another sync could replace it.
    catalog = SelvikAssetCatalog::Catalog;

    // Runs before the free space is measured, so that the room it gains counts towards the new
    // files.
    co_await AssetDownloadManager::DeleteUnusedFiles(userDownloadParam.IP, catalog->assets);
    shouldDownloadAssetItems = AssetDownloadManager::GetShouldDownloadAssetItems(catalog->assets);
    if (shouldDownloadAssetItems.empty()) {
        // With nothing to fetch, the content is still loaded and its version recorded, and the
        // user is asked nothing.
        Complete();
        co_return Finish(true);
    }

    const double total = Megabytes(shouldDownloadAssetItems);
    // With 120.5 MB to fetch and 100 MB free, 20.5 MB are lacking. Zero or less means that there
    // is room.
    const double lacking = ToTwoDecimals(total - static_cast<double>(Device::Current().FreeMegabytes()));
    if (lacking > 0)
        co_return co_await ShowErrorDialog(MESSAGE_STORAGE_EMPTY, fmt::format(MESSAGE_STORAGE_EMPTY_BODY, lacking));
    // A total of 4096 bytes rounds to 0.00, so the dialog names at least 0.01 MB.
    co_await ConfirmSize(std::max(total, 0.01));
}

Routine DownloadAssetsProcess::ConfirmSize(double megabytes) {
    const auto accept = [self = Ref(this)] { self->DownloadAssetsImpl(); };
    // A normal download offers only OK. One ahead of time can also be declined, which finishes
    // with false.
    if (userDownloadParam.Type == DownloadAssetsParam::DownloadType::Normal)
        return view->ShowDialog(fmt::format(NORMAL_DOWNLOAD_DIALOG, megabytes), accept);
    return view->ShowChoiceDialog(fmt::format(PREDOWNALOD_DIALOG, megabytes), accept,
                                  [self = Ref(this)] { self->Finish(false); });
}

// The button's callback is a plain function and cannot wait, so the download starts as a routine
// of its own, wrapped again so that its errors lead to the retry dialog.
void DownloadAssetsProcess::DownloadAssetsImpl() { Routines::Start(Attempt(DownloadAssetsAsync())); }

Routine DownloadAssetsProcess::DownloadAssetsAsync() {
    view->UpdateProgressBar(0);
    view->ShowProgressBar(true);
    // The list moves into this routine. A retry does not need it, because Prepare works out a new
    // one that leaves out the files already fetched.
    const auto items = std::exchange(shouldDownloadAssetItems, {});
    std::size_t number = 0;
    for (const auto& item : items) {
        view->OutputMessage(fmt::format("{}\n{}/{}\n", MESSAGE_DATA_DOWNLOADING, ++number, items.size()));
        const auto fetched = co_await AssetDownloadManager::SyncSelvikAsset(
            item, [view = view, size = item.Filesize()](float part) { view->SetFileProgress(ByteCounts(size, part)); });
        // The first failure ends the loop, and Complete is not reached. Files finished earlier
        // keep their sidecars.
        if (!fetched.Success()) throw std::runtime_error(fetched.error);
        // The bar counts files, not bytes: after the third of four it stands at 0.75. Progress
        // within a file appears only as text.
        view->UpdateProgressBar(static_cast<float>(number) / static_cast<float>(items.size()));
    }
    Complete();
    SoundManager::Instance().PlaySE("SE_DL_OAD_OK_2");
    view->UpdateProgressBar(1);
    Finish(true);
}

Routine DownloadAssetsProcess::ShowErrorDialog(std::string progressText, std::string message) {
    view->OutputMessage(progressText);
    SoundManager::Instance().PlaySE("SE_DL_ERROR");
    return view->ShowErrorDialog(std::move(message),
                                 [self = Ref(this)](DownloadRetryAction action) { self->OnErrorAnswered(action); });
}

void DownloadAssetsProcess::OnErrorAnswered(DownloadRetryAction action) {
    if (action == DownloadRetryAction::Cancel) return Finish(false);
    // Back to the spinner, since the retry first fetches the catalog and has no progress to show.
    view->ShowProgressBar(false);
    Routines::Start(StartDownload());
}

void DownloadAssetsProcess::Complete() {
    // Another sync may have replaced the global catalog during the download, so this one is put
    // back before the content is loaded. The version comes last: if loading throws, it is not
    // recorded.
    SelvikAssetCatalog::Catalog = catalog;
    AssetLoadManager::LoadModel();
    DownloadAssetVersionCache::SetVersion(userDownloadParam.IP, catalog->version);
}

void DownloadAssetsProcess::Finish(bool isComplete) {
    // A failure of the caller's is not one of the download. The caller may also destroy this object.
    if (const auto onFinished = std::exchange(userDownloadParam.OnFinished, {}))
        Guarded("after the download", [&] { onFinished(isComplete); });
}

}  // namespace selvik
