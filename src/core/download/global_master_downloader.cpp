/*
 * Fetches the one table that the welcome lives need, without the download tree. It syncs the
 * common catalog, looks up the entry, checks its address, loads the body into memory and turns it
 * into records. Each of the checked steps returns early through Failure, so the records are
 * replaced only after the whole body has arrived.
 */
#include "core/download/global_master_downloader.h"

#include <fmt/format.h>

#include "core/download/asset_download_manager.h"
#include "core/log/live_debug.h"
#include "core/master/tables.h"
#include "core/util/string_extensions.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/http/fetch.h"

namespace selvik::GlobalMasterDownloader {
namespace {

/// Said in the log whether or not the live debug log is on: the fan sees only a network error.
StepResult<AssetState> Failure(std::string error, std::string_view why) {
    // The reason goes only to this log, on one line, while the live debug log and the caller get
    // the shorter error.
    Log::Error(fmt::format("The welcome lives' data did not come: {} ({})", error, OneLine(why)));
    LiveDebug::LogError(error);
    return {std::move(error), AssetState::DownloadError};
}

}  // namespace

Task<StepResult<AssetState>> DownloadWelcomeLiveMaster() {
    const auto address = AssetDownloadManager::CatalogURL(ASSET_APPLICATION_NAME, ASSET_BRANCH);
    const auto synced = co_await AssetDownloadManager::SyncSelvikAssetsCatalogWithURL(address);
    if (!synced.Success()) co_return Failure("Catalog Download Error->" + address, synced.error);

    SelvikAssetCatalogItem item;
    try {
        // The entry is copied out of the global catalog, because another sync may replace that
        // catalog while the file is being fetched. An entry that cannot be found is reported as a
        // catalog error.
        item = SelvikAssetCatalog::Catalog->GetOutgameWelcomeLiveItem();
    } catch (const std::out_of_range& error) {
        co_return Failure("Catalog Download Error->" + address, error.what());
    }

    // The address comes from the catalog, so it passes the same check as the files of a title
    // before a request is made.
    if (!AssetDownloadManager::IsAllowedDownloadUrl(item.downloadUrl))
        co_return Failure("Asset Download Error->" + OneLine(item.downloadUrl), "not an allowed address");
    const auto reply = co_await GetHttp(item.downloadUrl);
    if (reply.Failed()) co_return Failure("Asset Download Error->" + OneLine(item.downloadUrl), reply.ErrorText());
    // The file's name picks the table: "welcome_live_outgame.tsv" becomes "WelcomeLiveOutgame".
    CreateModelFromTSV(StringExtensions::SnakeToUpperCamel(WithoutExtension(FileNameOf(item.filepath))), reply.body);
    co_return {.content = AssetState::Downloaded};
}

void CreateModelFromTSV(std::string_view className, std::string_view content) {
    CreateRecords(CommonTables(), className, content);
}

}  // namespace selvik::GlobalMasterDownloader
