/*
 * Checks the folder of downloaded files: when a file counts as current, what a failed or killed
 * download leaves behind, and what cleaning may delete. Each stored file has an .md5 sidecar with
 * its entry's checksum, and ShouldDownload compares the two. The fixture tests fetch single items
 * from a scripted server in this process. The last test forks whole downloads and kills them at
 * one folder change after another, then checks that whatever counts as current is also complete.
 */
#include "core/download/asset_download_manager.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "core/content/codecs.h"
#include "core/download/download_asset_version_cache.h"
#include "core/download/fake_download_view.h"
#include "platform/base/files.h"
#include "platform/device/preferences.h"
#include "platform/device/settings.h"
#include "support/content.h"
#include "support/log_capture.h"
#include "support/scripted_server.h"
#include "support/temp_folder.h"

namespace selvik::AssetDownloadManager {
namespace {

namespace fs = std::filesystem;
using testing::UnorderedElementsAre;

// Paths are relative to the download folder, which must exist, or the iterator throws.
std::vector<std::string> StoredFiles() {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(DownloadBasePath()))
        if (!entry.is_directory()) files.push_back(entry.path().lexically_relative(DownloadBasePath()));
    return files;
}

struct ContentCache : testing::Test {
    ContentCache() {
        UseContentKeys();
        server.On("/file", {.body = "new"});
    }

    Item Entry(std::string filepath, std::string checksum = "1", const char* path = "/file") const {
        return {.filepath = std::move(filepath), .checksum = std::move(checksum), .downloadUrl = server.Url(path)};
    }
    static bool Fetch(const Item& item) { return RunToEnd(SyncSelvikAsset(item)).Success(); }

    ScriptedServer server;
    LogCapture log;
    const fs::path base = DownloadBasePath();
};

TEST_F(ContentCache, TrustsOnlyAFileWithAMatchingSidecar) {
    const auto item = Entry("Corvi/A/file");
    // With a folder at the file's place even a matching sidecar does not count, and the fetch has
    // to clear the folder away before it can store the file.
    WriteFileAtomically(base / "Corvi/A/file/inside", "a folder in the way");
    WriteFileAtomically(GetMd5Path(item), "1");
    EXPECT_TRUE(ShouldDownload(item));
    ASSERT_TRUE(Fetch(item));
    EXPECT_EQ(ReadFile(base / "Corvi/A/file"), "new");
    EXPECT_EQ(ReadFile(base / "Corvi/A/file.md5"), "1");
    EXPECT_FALSE(ShouldDownload(item));
    EXPECT_TRUE(ShouldDownload(Entry("Corvi/A/file", "2")));
    fs::remove(GetMd5Path(item));
    EXPECT_TRUE(ShouldDownload(item));
}

TEST_F(ContentCache, AFailedWriteLeavesNothingThatCountsAsCurrent) {
    const auto item = Entry("Corvi/file");
    WriteFileAtomically(GetMd5Path(item), "1");
    // Going over the size limit raises SIGXFSZ, which would end the process by default; ignored,
    // it lets the write fail with an error instead. The limit of 2 bytes is one short of the body,
    // new.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit twoBytes{2, before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &twoBytes);
    const bool isFetched = Fetch(item);
    // The limit is lifted before any check, so that the test's own output is not cut as well.
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_FALSE(isFetched);
    EXPECT_THAT(StoredFiles(), testing::IsEmpty());
}

TEST_F(ContentCache, StoresAVideoBesideAPlaceholderAndCleansOnlyItsTitle) {
    // The catalog's name scrambles the extension too, while the video's bytes go to a name that
    // ends in a plain .mp4. The first name then holds an empty placeholder.
    const auto name = "Corvi/" + AlmondEye().Kanaloa("pv.mp4"), data = "Corvi/" + AlmondEye().Kanaloa("pv") + ".mp4";
    const auto video = Entry(name);
    ASSERT_TRUE(Fetch(video));
    EXPECT_EQ(ReadFile(base / data), "new");
    EXPECT_EQ(ReadFile(base / name), "");
    EXPECT_FALSE(ShouldDownload(video));

    for (const char* file : {"Corvi/A/old", "Corvi/A/old.md5", "Corvi/old.mp4", "Corvi/lone.md5", "Lumen/other"})
        WriteFileAtomically(base / file, "");
    // An empty list deletes nothing: the video's three files and the five written above make 8.
    // With the video listed, the three old files go, while a sidecar without a file and the other
    // title's file stay.
    RunToEnd(DeleteUnusedFiles("corvi", {}));
    EXPECT_EQ(StoredFiles().size(), 8);
    RunToEnd(DeleteUnusedFiles("corvi", {video}));
    EXPECT_THAT(StoredFiles(), UnorderedElementsAre(name, name + ".md5", data, "Corvi/lone.md5", "Lumen/other"));
}

TEST_F(ContentCache, ACatalogCleansOnlyTheFolderOfItsOwnTitle) {
    for (const char* file : {"Corvi/kept", "Corvi/old", "Lumen/other", "Lumen/other.md5"})
        WriteFileAtomically(base / file, "");
    // A catalog for one title that names another's files first.
    RunToEnd(DeleteUnusedFiles("corvi", {Entry("Lumen/x"), Entry("Corvi/kept")}));
    EXPECT_THAT(StoredFiles(), UnorderedElementsAre("Corvi/kept", "Lumen/other", "Lumen/other.md5"));
    for (const char* title : {"", "..", "Corvi/..", "a,b"}) RunToEnd(DeleteUnusedFiles(title, {Entry("Corvi/x")}));
    EXPECT_EQ(StoredFiles().size(), 3);
}

TEST_F(ContentCache, KeepsAFileOnlyOfTheSizeThatItsEntryGives) {
    const auto sized = [&](const char* filesize) {
        auto item = Entry("Corvi/file");
        item.filesize = filesize;
        return item;
    };
    // Longer than its entry, and shorter.
    for (const char* filesize : {"1", "4", "0"}) {
        EXPECT_FALSE(Fetch(sized(filesize))) << filesize;
        EXPECT_THAT(StoredFiles(), testing::IsEmpty()) << filesize;
    }
    // The body has 3 bytes. Text that is no valid size counts as no size given, so it passes,
    // whereas the 0 above is a real size and fails.
    for (const char* filesize : {"3", "", "abc", "-1"}) {
        EXPECT_TRUE(Fetch(sized(filesize))) << filesize;
        EXPECT_FALSE(ShouldDownload(sized(filesize))) << filesize;
    }
}

TEST_F(ContentCache, TakesFilesOnlyOverHttpsWhileTheCatalogsComeOverHttps) {
    Settings::Current().catalogBaseUrl = "https://catalog.example";
    EXPECT_FALSE(Fetch(Entry("Corvi/file")));
    EXPECT_THAT(server.Requests(), testing::IsEmpty());
    EXPECT_TRUE(IsAllowedDownloadUrl("https://files.example/a"));
    EXPECT_FALSE(IsAllowedDownloadUrl("file:///etc/passwd"));

    Settings::Current().catalogBaseUrl = server.Url();
    EXPECT_TRUE(Fetch(Entry("Corvi/file")));
}

TEST_F(ContentCache, FollowsNoLink) {
    const TempFolder outside;
    WriteFileAtomically(outside / "mine", "mine");
    fs::create_directories(base / "Corvi");
    for (const char* link : {"Lumen", "Corvi/Folder"}) fs::create_symlink(outside.Path(), base / link);
    for (const char* link : {"Corvi/file", "Corvi/file.md5"}) fs::create_symlink(outside / "mine", base / link);

    for (const char* path : {"Lumen/mine", "Corvi/Folder/mine", "../mine"}) EXPECT_FALSE(Fetch(Entry(path))) << path;
    // A link at the file's own place is replaced by the new file, whereas a link among its parent
    // folders makes the fetch fail.
    EXPECT_TRUE(Fetch(Entry("Corvi/file")));
    for (const char* title : {"lumen", "corvi"}) RunToEnd(DeleteUnusedFiles(title, {Entry("Corvi/other")}));
    ClearCache();
    EXPECT_FALSE(exists(base));
    EXPECT_EQ(ReadFile(outside / "mine"), "mine");
    EXPECT_EQ(std::distance(fs::directory_iterator(outside.Path()), {}), 1);
}

TEST(DownloadAssetVersionCache, ListsEachTitleOnceAndForgetsThemAll) {
    using namespace DownloadAssetVersionCache;
    SetVersion("corvi", "1");
    // As cor is the start of corvi, the list has to compare whole names; a plain text search would
    // take cor for already listed.
    SetVersion("cor", "2");
    SetVersion("corvi", "3");
    EXPECT_EQ(Preferences::GetString("assetcode_list"), "corvi,cor");
    EXPECT_EQ(GetVersion("corvi"), "3");
    ClearAllVersions();
    for (const char* key : {"assetcode_list", "download_corvi", "download_cor"}) EXPECT_FALSE(Preferences::Has(key));
}

// Each run below is a process of its own, with its own server, so that the test itself forks without threads.

std::vector<Item> Release(const std::string& version) {
    // Going from one release to the next makes the download replace a file, replace a video with
    // its placeholder, and delete a file that is no longer listed.
    return {{.filepath = "Corvi/changed", .checksum = version},
            {.filepath = "Corvi/" + AlmondEye().Kanaloa("pv.mp4"), .checksum = version},
            {.filepath = "Corvi/only" + version, .checksum = version}};
}

// The content names both version and path, so a file that is cut short, out of date or swapped
// with another does not match.
std::string BytesOf(const Item& item) { return std::string(40'000, item.checksum[0]) + item.filepath; }

bool IsWhole(const Item& item) {
    auto file = DownloadPath(item);
    if (item.Extension() == ".mp4") file.replace_extension(".mp4");
    return ReadFile(file) == BytesOf(item);
}

/// The kernel reports each change of the folder with a signal, which arrives as the call that made it returns.
void DieAtChange(int count, const fs::path& folder) {
    // The handler captures nothing and can reach only static variables. They are set on the first
    // call, so a process can use this function once.
    static int watcher = inotify_init1(IN_NONBLOCK);
    static std::atomic<int> left = count;
    std::signal(SIGIO, [](int) {
        // The handler may run just after a system call of the download, whose errno has to survive
        // the read here.
        const int interruptedErrno = errno;
        char events[4096];
        if (read(watcher, events, sizeof events) > 0 && --left == 0) raise(SIGKILL);
        errno = interruptedErrno;
    });
    // The folder must already exist, which the first full run sees to. The handler and the owner
    // are set before O_ASYNC, since a SIGIO without a handler would end the process.
    inotify_add_watch(watcher, folder.c_str(), IN_CREATE | IN_MODIFY | IN_DELETE | IN_MOVED_TO);
    fcntl(watcher, F_SETOWN, getpid());
    fcntl(watcher, F_SETFL, O_ASYNC | O_NONBLOCK);
}

[[noreturn]] void DownloadAndExit(const std::string& version) {
    ScriptedServer server;
    std::vector<std::string> entries;
    for (const auto& item : Release(version)) {
        server.On("/" + item.filepath, {.body = BytesOf(item)});
        entries.push_back(fmt::format(R"({{"filepath": "{}", "checksum": "{}", "downloadUrl": "{}"}})", item.filepath,
                                      item.checksum, server.Url("/" + item.filepath)));
    }
    server.On("/catalog/corvi-android/selvik/public/1.3.0",
              {.body = fmt::format(R"({{"assets": [{}]}})", fmt::join(entries, ","))});
    Settings::Current().catalogBaseUrl = server.Url();
    FakeDownloadView view("corvi");
    // No dialog appears when everything is already current, so there is nothing to press.
    if (view.buttons.contains("OK")) view.PressAndWait("OK");
    // Leaves without running the destructors and exit handlers that the child inherited from the
    // test process.
    _exit(view.outcomes == std::vector{true} ? 0 : 1);
}

/// Gives the status of the process.
int RunDownload(const std::string& version, int fatalChange = 0) {
    const pid_t child = fork();
    if (child == 0) {
        if (fatalChange > 0) DieAtChange(fatalChange, DownloadBasePath() / "Corvi");
        DownloadAndExit(version);
    }
    // If waitpid fails, -1 remains and cannot be taken for success.
    int status = -1;
    waitpid(child, &status, 0);
    return status;
}

TEST(KilledDownload, NeverLeavesAWrongFileThatCountsAsCurrent) {
    UseContentKeys();
    int change = 1;
    // Each round installs release 1 afresh and kills the update to release 2 one change later than
    // before. Once the update makes fewer changes than the count, it ends by itself with status 0
    // and the loop is over.
    for (;; ++change) {
        SCOPED_TRACE(change);
        ASSERT_EQ(RunDownload("1"), 0);
        const int status = RunDownload("2", change);
        if (status == 0) break;
        ASSERT_EQ(WTERMSIG(status), SIGKILL);
        // The next catalog may be either: a release can be withdrawn.
        for (const char* version : {"1", "2"})
            for (const auto& item : Release(version))
                EXPECT_TRUE(ShouldDownload(item) || IsWhole(item)) << item.filepath;

        ASSERT_EQ(RunDownload("2"), 0);
        for (const auto& item : Release("2")) EXPECT_TRUE(!ShouldDownload(item) && IsWhole(item)) << item.filepath;
        auto files = StoredFiles();
        std::erase_if(files, [](const auto& file) { return file.ends_with(".md5"); });
        // The changed file, the video, its placeholder and only2 remain; only1 must be gone and no
        // partial file left.
        EXPECT_EQ(files.size(), 4) << testing::PrintToString(files);
    }
    EXPECT_GT(change, 5) << "too few runs were killed to show anything";
}

}  // namespace
}  // namespace selvik::AssetDownloadManager
