/*
 * Checks what an event's row learns about its downloadable content, by running the repository's
 * check against a scripted catalog server. Each row of the table sets a start time, an asset code
 * and a stored version, and expects a status along with the number of catalog requests. Server
 * time is pinned, so the three-day limit can be tested to the minute.
 */
#include "shell/tickets/pre_download.h"

#include <gmock/gmock.h>

#include "core/download/download_asset_version_cache.h"
#include "core/time/server_time.h"
#include "platform/device/preferences.h"
#include "platform/device/settings.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/scripted_server.h"

namespace selvik {
namespace {

using namespace std::chrono;
using Status = TicketDownloadAssetsStatus;

// Every start time in the table is an offset from this moment.
constexpr DateTime NOW = sys_days(2030y / 3 / 1);

// Gives the last status the check reported, or nothing if it ended without one. An error counts as
// an end too, so only a check that hangs fails the wait.
std::optional<Status> CheckAt(DateTime start, std::string assetCode) {
    ServerTime::SetTime(NOW);
    const auto event = std::make_shared<LiveEvent>(EventFacts{.Id = 7, .StartTime = start, .AssetCode = assetCode});
    std::optional<Status> seen;
    bool hasEnded = false;
    const auto check = PreDownloadRepository().Check(event).Subscribe(
        [&](Status status) { seen = status; }, [&](const std::exception_ptr&) { hasEnded = true; },
        [&] { hasEnded = true; });
    EXPECT_TRUE(StepUntil([&] { return hasEnded; }, 5));
    // The callbacks hold references to the locals above, so the subscription must not outlive this
    // call.
    check.Dispose();
    return seen;
}

/// From three days before its start an event's row says whether its content is the newest; before that, or without
/// content, or when the catalog cannot be had, it says nothing and looks at no catalog.
TEST(PreDownloadCheckThread, LooksAtTheCatalogFromThreeDaysAheadAndComparesItsVersion) {
    ScriptedServer catalogs;
    // Only this one catalog exists, so the row that asks for "lumen" sends its request and gets no
    // catalog.
    catalogs.On("/catalog/corvi-android/selvik/public/1.3.0", {.body = R"({"version": "7", "assets": []})"});
    Settings::Current().catalogBaseUrl = catalogs.Url();
    struct Row {
        const char* name;
        DateTime start;
        const char* assetCode;
        const char* storedVersion;
        Status expected;
        std::size_t requests;
    };
    // The limit itself is included: exactly three days ahead looks at the catalog, one minute more
    // does not.
    const Row rows[] = {
        {"a minute too early", NOW + days(3) + minutes(1), "corvi", "", Status::None, 0},
        {"without content", NOW + days(3), "", "", Status::None, 0},
        {"never fetched", NOW + days(3), "corvi", "", Status::Downloadable, 1},
        {"an older version", NOW + hours(1), "corvi", "6", Status::Downloadable, 1},
        {"the newest", NOW + hours(1), "corvi", "7", Status::AlreadyDownloaded, 1},
        {"already under way", NOW - hours(1), "corvi", "7", Status::AlreadyDownloaded, 1},
        {"no catalog", NOW + hours(1), "lumen", "", Status::None, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Versions outlast a check, so each row starts by forgetting those of the row before.
        DownloadAssetVersionCache::ClearAllVersions();
        if (*row.storedVersion) DownloadAssetVersionCache::SetVersion(row.assetCode, row.storedVersion);
        const LogCapture log;
        // One server serves all rows, so requests are counted as a difference.
        const auto before = catalogs.Requests().size();
        EXPECT_EQ(CheckAt(row.start, row.assetCode), row.expected);
        EXPECT_EQ(catalogs.Requests().size() - before, row.requests);
        const auto lines = log.Lines();
        // The line break after the 7 keeps a longer ID such as 71 from matching.
        const bool isLogged =
            std::ranges::any_of(lines, [](const std::string& line) { return line.find("ID=7\n") != line.npos; });
        // Only a catalog that was asked for and not had is logged; a row that is too early is None
        // as well, but silent.
        EXPECT_EQ(isLogged, row.expected == Status::None && row.requests > 0);
    }
    DownloadAssetVersionCache::ClearAllVersions();
    Preferences::Save();
}

}  // namespace
}  // namespace selvik
