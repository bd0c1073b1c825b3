/*
 * Mirrors catalog entries as files under a folder per platform and decides which of them are
 * current. An entry is current only when its files are regular ones, no link lies on the way to
 * them and the sidecar's text equals the catalog's checksum. SyncSelvikAsset builds on this: it
 * removes the sidecar before it touches the data and writes the new one last, so an aborted
 * download is fetched again. DeleteUnusedFiles works the other way round, from the disk to the
 * catalog.
 */
#include "core/download/asset_download_manager.h"

#include <set>

#include "core/app/application_util.h"
#include "core/content/ip_define.h"
#include "core/content/path_define.h"
#include "core/log/live_debug.h"
#include "core/util/string_extensions.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/device/data_folder.h"
#include "platform/device/settings.h"
#include "platform/http/http.h"
#include "platform/tasks/waits.h"
#include "platform/text/numbers.h"
#include "platform/text/unicode.h"

namespace selvik::AssetDownloadManager {
namespace {

namespace fs = std::filesystem;

constexpr char SIDECAR_EXTENSION[] = ".md5";
constexpr std::size_t DELETIONS_PER_FRAME = 100;

// The comparison is exact, dot and case included: ".mp4" is raw, ".MP4" is not.
bool IsRawAsset(std::string_view extension) { return extension == PathDefine::MP4; }

std::string LogError(std::string_view error) {
    auto line = OneLine(error);
    LiveDebug::LogError(line);
    return line;
}

// Looks at the entry itself, not at what a link points to. An error does not throw but gives a
// type that is neither regular, directory nor link, so ShouldDownload takes a file that is not
// there as one to fetch.
fs::file_type TypeOf(const fs::path& path) {
    std::error_code unreadable;
    return fs::symlink_status(path, unreadable).type();
}

// For "Corvi/Videos/a" this tests "Corvi" and then "Corvi/Videos" under the base folder. The base
// folder itself and the last component are not tested.
bool IsBehindLink(const Item& item) {
    auto folder = DownloadBasePath();
    for (const auto& name : fs::path(item.filepath).parent_path())
        if (TypeOf(folder /= name) == fs::file_type::symlink) return true;
    return false;
}

// For entries that are not raw this equals DownloadPath, and SyncSelvikAsset compares the two to
// learn whether a placeholder is due.
fs::path DataPath(const Item& item) {
    const auto stored = DownloadPath(item);
    const auto extension = item.Extension();
    return IsRawAsset(extension) ? fs::path(std::string(WithoutExtension(stored.native())) + extension) : stored;
}

void MakeRoomFor(const Item& item) {
    const auto stored = DownloadPath(item);
    // Comes before the first change on disk, because creating or removing anything below a link
    // would act on the link's target.
    if (IsBehindLink(item)) throw std::runtime_error("a link is in the way of " + stored.string());
    fs::create_directories(stored.parent_path());
    // From here until the new sidecar is written, the entry counts as missing.
    fs::remove_all(GetMd5Path(item));
    for (const auto& file : {stored, DataPath(item)})
        if (TypeOf(file) == fs::file_type::directory) fs::remove_all(file);
}

std::vector<fs::path> UnusedFiles(const std::string& title, const std::vector<Item>& items) {
    // Against an empty list each file would look unused, so an empty catalog reports nothing
    // instead of the whole folder.
    if (items.empty() || !IPDefine::IsValidIPName(title)) return {};
    // "CORVI" becomes "corvi" and then "Corvi", the folder form of the title.
    const auto root = DownloadPath({.filepath = StringExtensions::FirstToUpper(Unicode::ToLower(title))});
    if (TypeOf(root) != fs::file_type::directory) return {};

    // The views point into the strings of `items`, which must stay unchanged while the sets are in
    // use.
    std::set<std::string_view> paths, stems;
    for (const auto& item : items) {
        paths.insert(item.filepath);
        stems.insert(WithoutExtension(item.filepath));
    }
    std::vector<fs::path> unused;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Taken from the root's parent, so the title's folder stays in front, as in
        // "Corvi/Videos/a.mp4", and the text can be compared with an entry's filepath.
        const std::string path = entry.path().lexically_relative(root.parent_path());
        if (is_directory(entry.symlink_status()) || path.ends_with(SIDECAR_EXTENSION)) continue;
        // A video's data file has a different extension from its catalog entry, so it is matched
        // without one. Its placeholder has the catalog's name and is matched in full.
        const bool isUsed =
            IsRawAsset(ExtensionOf(path)) ? stems.contains(WithoutExtension(path)) : paths.contains(path);
        if (!isUsed) unused.push_back(entry.path());
    }
    return unused;
}

}  // namespace

fs::path DownloadBasePath() { return DataFolder::Path() / CoreShareUtil::GetPlatformName(); }

fs::path DownloadPath(const Item& item) {
    if (!IsSafeRelativePath(item.filepath))
        throw std::invalid_argument("not a path inside the download folder: " + item.filepath);
    return DownloadBasePath() / item.filepath;
}

fs::path GetMd5Path(const Item& item) { return DownloadPath(item) += SIDECAR_EXTENSION; }

bool ShouldDownload(const Item& item) {
    for (const auto& file : {DownloadPath(item), DataPath(item), GetMd5Path(item)})
        if (TypeOf(file) != fs::file_type::regular) return true;
    // The sidecar is read only after the loop has found it to be a regular file.
    return IsBehindLink(item) || ReadFile(GetMd5Path(item)) != item.checksum;
}

std::vector<Item> GetShouldDownloadAssetItems(const std::vector<Item>& items) {
    std::vector<Item> missing;
    std::ranges::copy_if(items, std::back_inserter(missing), ShouldDownload);
    return missing;
}

bool IsAllowedDownloadUrl(std::string_view url) {
    const auto catalogs = OriginOf(Settings::Current().catalogBaseUrl);
    const auto file = OriginOf(url);
    // An address without an origin is refused. While the catalogs come over https, an http file is
    // refused as well.
    return file && (!catalogs || catalogs->scheme != "https" || file->scheme == "https");
}

Task<StepResult<>> SyncSelvikAsset(Item item, std::function<void(float)> progressFunc) {
    try {
        if (!IsAllowedDownloadUrl(item.downloadUrl))
            throw std::runtime_error("the catalog names no https address for " + item.filepath);
        MakeRoomFor(item);
        HttpRequest request{.url = item.downloadUrl, .saveTo = DataPath(item)};
        // The checksum is opaque, but a number of bytes is not: a file of another size is not this one.
        if (const auto size = ParseNumber<std::int64_t>(item.filesize); size && *size >= 0)
            request.expectedBytes = *size;
        const HttpTransfer transfer(std::move(request));
        while (!transfer.IsDone()) {
            if (progressFunc) progressFunc(transfer.Progress());
            co_await NextFrame();
        }
        if (transfer.Reply().Failed()) throw std::runtime_error(transfer.Reply().ErrorText());
        if (progressFunc) progressFunc(1);
        // ShouldDownload wants a regular file at the catalog's path too, so without the
        // placeholder a video would be fetched each time.
        if (DataPath(item) != DownloadPath(item)) WriteFileAtomically(DownloadPath(item), "");
        WriteFileAtomically(GetMd5Path(item), item.checksum);
    } catch (const std::exception& error) {
        // It may quote the catalog.
        co_return {LogError(error.what())};
    }
    co_return {};
}

Routine DeleteUnusedFiles(std::string title, std::vector<Item> catalogItems) {
    std::size_t index = 0;
    // The list is complete before the first deletion, so the walk does not run over a tree that is
    // changing.
    for (const auto& file : UnusedFiles(title, catalogItems)) {
        fs::remove(file);
        fs::remove_all(file.native() + SIDECAR_EXTENSION);
        // Yields after the 1st, 101st and 201st file and so on, which spreads a large clean-up
        // over several frames.
        if (index++ % DELETIONS_PER_FRAME == 0) co_await NextFrame();
    }
}

void ClearCache() { fs::remove_all(DownloadBasePath()); }

}  // namespace selvik::AssetDownloadManager
