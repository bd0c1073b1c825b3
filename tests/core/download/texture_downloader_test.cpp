/*
 * Checks TextureDownloader against a scripted HTTP server: what is cached and trimmed, how
 * failures end, which icons are refused, and what happens when a listener goes away midway.
 * Pictures are reduced to their width and each stream is read back as text, so "3 done" means the
 * value 3 and then completion. Whether the cache answered is told by the requests that did or did
 * not reach the server.
 */
#include "core/download/texture_downloader.h"

#include <gmock/gmock.h>

#include "platform/device/settings.h"
#include "support/frames.h"
#include "support/scripted_server.h"
#include "support/stream_record.h"

namespace selvik {
namespace {

// The four paths serve the same picture, 3 wide and 2 high, so a result of 3 tells nothing about
// which address was asked; the request list does that.
struct WebPictures : testing::Test {
    WebPictures() {
        for (const char* path : {"/0", "/a", "/b", "/c"})
            server.On(path, {.body = EncodePng(Pixels::Filled(3, 2, {}))});
    }

    // Steps until the stream ends and gives its record: a width and "done", a bare "done" when no
    // picture came, or "error: " with the reason.
    std::string Width(const std::string& url) {
        const StreamRecord record(TextureDownloader::Download(url).Map(&Texture::Width));
        EXPECT_TRUE(StepUntil([&] { return record.hasEnded; }));
        return record.text;
    }

    /// Asks for one picture for each letter, and gives the letters of those that came from the server.
    std::string Fetched(std::string_view letters) {
        const auto before = server.Requests().size();
        for (const char letter : letters) EXPECT_EQ(Width(server.Url("/") + letter), "3 done");
        std::string fetched;
        // The list is kept in a local for the whole loop, because the span only refers to it.
        // Requests made before this call are skipped by their count.
        for (const auto requests = server.Requests(); const auto& request : std::span(requests).subspan(before))
            fetched += request.target.back();
        return fetched;
    }

    ScriptedServer server;
};

TEST_F(WebPictures, AreCachedAndTrimmedByTheOrderOfTheirAddresses) {
    EXPECT_EQ(Fetched("abcabc"), "abc");
    TextureDownloader::SetMaxCacheCount(2);
    // With room for two, the address that sorts first has to go. b and c are hits; 0 is fetched,
    // dropped as the smallest and so fetched again; a is fetched and dropped in the same way; b
    // and c are still there at the end. Trimming by age would have kept 0 instead.
    EXPECT_EQ(Fetched("bc00abc"), "00a");
    TextureDownloader::CacheClear();
    EXPECT_EQ(Fetched("cc"), "c");
}

TEST_F(WebPictures, FailWithoutBeingCached) {
    server.On("/text", {.body = "no picture"});
    EXPECT_EQ(Width(server.Url("/d")), "error: HTTP 404");
    EXPECT_THAT(Width(server.Url("/text")), testing::StartsWith("error: "));
    EXPECT_EQ(Width(""), "done");
    // The address that gave 404 above now has a picture, 5 wide. Had the failure been cached, the
    // old error would come back.
    server.On("/d", {.body = EncodePng(Pixels::Filled(5, 1, {}))});
    EXPECT_EQ(Width(server.Url("/d")), "5 done");
}

TEST_F(WebPictures, TakeAnIconOnlyFromTheWebAndOnlyWhenItIsSmall) {
    const auto icon = [](const std::string& url) {
        const StreamRecord record(TextureDownloader::DownloadIcon(url).Map(&Texture::Width));
        EXPECT_TRUE(StepUntil([&] { return record.hasEnded; }));
        return record.text;
    };
    // The server's own host has to be listed, or every icon below would be refused for its host
    // before its size mattered.
    Settings::Current().iconHosts = "127.0.0.1";
    server.On("/wide", {.body = EncodePng(Pixels::Filled(2049, 512, {}))});
    server.On("/heavy", {.body = std::string(TextureDownloader::MAX_ICON_BYTES + 1, 'x')});
    EXPECT_EQ(icon(server.Url("/a")), "3 done");
    EXPECT_THAT(icon(server.Url("/wide")), testing::StartsWith("error: "));
    EXPECT_THAT(icon(server.Url("/heavy")), testing::StartsWith("error: "));
    // A local file is refused with an error, while an empty address merely ends without a picture,
    // just as it does for Download.
    EXPECT_THAT(icon("file:///etc/passwd"), testing::StartsWith("error: "));
    EXPECT_EQ(icon(""), "done");
    // A picture too large for an icon may still be shown where pictures are.
    EXPECT_EQ(Width(server.Url("/wide")), "2049 done");
}

TEST_F(WebPictures, HoldNoMoreThanTheirBytesAllow) {
    constexpr int SIDE = 2048;
    // Ties the pictures to the limit: 2048 x 2048 pixels of 4 bytes are 16 MiB, so four fill the
    // 64 MiB exactly and a fifth is too much. If the limit changes, the build stops here instead
    // of the counts below going wrong.
    static_assert(TextureDownloader::MAX_CACHE_BYTES == 4 * (SIDE * SIDE * 4));
    for (const char* path : {"/p", "/q", "/r", "/s", "/t"})
        server.On(path, {.body = EncodePng(Pixels::Filled(SIDE, SIDE, {}))});
    const auto fetched = [&](std::string_view letters) {
        const auto before = server.Requests().size();
        for (const char letter : letters) EXPECT_EQ(Width(server.Url("/") + letter), std::to_string(SIDE) + " done");
        return server.Requests().size() - before;
    };
    EXPECT_EQ(fetched("pqrst"), 5u);
    // The fifth has taken the place of the address that sorts first, though no count is set.
    EXPECT_EQ(fetched("qrst"), 0u);
    EXPECT_EQ(fetched("p"), 1u);
}

TEST_F(WebPictures, MayBeLetGoWhileTheyAreOnTheirWay) {
    for (const char* path : {"/p", "/q", "/r", "/s"})
        server.On(path, {.body = EncodePng(Pixels::Filled(1024, 1024, {}))});
    std::vector<std::unique_ptr<StreamRecord>> kept, dropped;
    for (const char* path : {"/p", "/q", "/r", "/s"}) {
        // Each address is asked for twice, once by a listener that stays and once by one that
        // leaves, so a cancelled listener could harm the other if they share work.
        kept.push_back(
            std::make_unique<StreamRecord>(TextureDownloader::Download(server.Url(path)).Map(&Texture::Width)));
        dropped.push_back(
            std::make_unique<StreamRecord>(TextureDownloader::Download(server.Url(path)).Map(&Texture::Width)));
    }
    // Some are still coming, some decoding, when half of those who asked go.
    ASSERT_TRUE(StepUntil([&] { return server.Requests().size() >= 4; }));
    // Destroying the records drops their subscriptions while downloads may still run. The kept
    // ones must complete all the same, and a later request for one of the addresses must work too.
    dropped.clear();
    ASSERT_TRUE(
        StepUntil([&] { return std::ranges::all_of(kept, [](const auto& record) { return record->hasEnded; }); }));
    for (const auto& record : kept) EXPECT_EQ(record->text, "1024 done");
    EXPECT_EQ(Width(server.Url("/q")), "1024 done");
}

TEST_F(WebPictures, TakeIconsOnlyFromTheListedHosts) {
    const auto icon = [](const std::string& url) {
        const StreamRecord record(TextureDownloader::DownloadIcon(url).Map(&Texture::Width));
        EXPECT_TRUE(StepUntil([&] { return record.hasEnded; }));
        return record.text;
    };
    // What follows "//" in the server's address, that is host and port, in the form an entry of
    // iconHosts takes.
    const std::string authority = server.Url().substr(server.Url().find("//") + 2);
    auto& settings = Settings::Current();
    // An entry with a port must match that port, and one without a port fits whichever port is
    // used. Spaces after a comma are ignored. The host of apiBaseUrl counts only while iconHosts
    // is empty: the second row is refused although its apiBaseUrl is the server itself.
    const struct {
        std::string iconHosts;
        std::string apiBaseUrl;
        bool isTaken;
    } cases[] = {
        {"pictures.example", "", false},
        {"pictures.example,127.0.0.1:1", server.Url(), false},
        {"pictures.example, " + authority, "", true},
        {"127.0.0.1", "", true},
        {"", "https://api.example", false},
        {"", server.Url(), true},
    };
    for (const auto& row : cases) {
        settings.iconHosts = row.iconHosts;
        settings.apiBaseUrl = row.apiBaseUrl;
        // Without this, a picture taken in an earlier row could answer from the cache, and the
        // request count would be 0 where 1 is expected.
        TextureDownloader::CacheClear();
        const auto before = server.Requests().size();
        const auto text = icon(server.Url("/a"));
        EXPECT_EQ(text, row.isTaken ? "3 done" : "error: An icon comes only from a host of the setting iconHosts")
            << row.iconHosts << " " << row.apiBaseUrl;
        // A refused host must not even be contacted, so the error alone is not enough.
        EXPECT_EQ(server.Requests().size() - before, row.isTaken ? 1u : 0u) << row.iconHosts;
    }
    // A listed host cannot send the viewers on to another.
    ScriptedServer elsewhere;
    elsewhere.On("/a", {.body = EncodePng(Pixels::Filled(3, 2, {}))});
    // The target serves a good picture, so the failure can come only from the redirect. The entry
    // set below includes the port, which leaves the second server unlisted even if both share an
    // address.
    server.On("/moved", {.status = 302, .headers = {{"Location", elsewhere.Url("/a")}}});
    settings.iconHosts = authority;
    TextureDownloader::CacheClear();
    EXPECT_THAT(icon(server.Url("/moved")), testing::StartsWith("error"));
    EXPECT_TRUE(elsewhere.Requests().empty());
    // A cover of the content is no user's choice.
    settings.iconHosts = "pictures.example";
    const StreamRecord cover(TextureDownloader::DownloadCover(server.Url("/b")).Map(&Texture::Width));
    EXPECT_TRUE(StepUntil([&] { return cover.hasEnded; }));
    EXPECT_EQ(cover.text, "3 done");
}

}  // namespace
}  // namespace selvik
