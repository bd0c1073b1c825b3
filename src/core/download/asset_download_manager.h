#pragma once

#include <filesystem>
#include <functional>

#include "core/content/catalog.h"
#include "core/tasks/step_result.h"
#include "platform/tasks/task.h"

/// Fetches catalogs, and keeps a tree of files that mirrors them. Beside each file a sidecar holds the checksum that it
/// was downloaded under. No link inside the tree is followed. Main thread only.
namespace selvik::AssetDownloadManager {

using Item = SelvikAssetCatalogItem;

/// The address of a catalog for this version of the app. `application` and `branch` are already escaped.
std::string CatalogURL(std::string_view application, std::string_view branch);
std::string GetCatalogURL(std::string_view title);
/// For a look at a catalog that must not disturb a download or a visit.
Task<StepResult<std::shared_ptr<const SelvikAssetCatalog>>> FetchCatalog(std::string catalogUrl);
// On success both have replaced `SelvikAssetCatalog::Catalog`.
Task<StepResult<>> SyncSelvikAssetsCatalog(std::string title);
Task<StepResult<>> SyncSelvikAssetsCatalogWithURL(std::string catalogUrl);

std::filesystem::path DownloadBasePath();
/// Throws `std::invalid_argument` for an entry that would lie outside the tree.
std::filesystem::path DownloadPath(const Item& item);
std::filesystem::path GetMd5Path(const Item& item);

/// Whether a catalog may send the app to `url` for a file: only to https while the catalogs come over https, so that
/// what one names cannot be changed on the way.
bool IsAllowedDownloadUrl(std::string_view url);

/// The sidecar alone decides; the data is never hashed.
bool ShouldDownload(const Item& item);
std::vector<Item> GetShouldDownloadAssetItems(const std::vector<Item>& items);

/// Streams one entry into the tree, and reports its progress from 0 to 1. However it ends, a file that counts as
/// current is whole, and of the entry's size where its `filesize` is a number. A video gets its real extension, beside
/// an empty placeholder under the catalog's name.
Task<StepResult<>> SyncSelvikAsset(Item item, std::function<void(float)> progressFunc = {});

// Both throw the file system's errors.
/// Deletes what is not listed in the folder of `title`, in any case, whose catalog it is. Other titles' folders are
/// left alone, whatever the entries name.
Routine DeleteUnusedFiles(std::string title, std::vector<Item> catalogItems);
void ClearCache();

}  // namespace selvik::AssetDownloadManager
