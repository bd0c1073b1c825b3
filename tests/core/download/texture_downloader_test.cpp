#include "core/download/texture_downloader.h"

#include <gmock/gmock.h>

#include "support/frames.h"
#include "support/scripted_server.h"
#include "support/stream_record.h"

namespace selvik {
namespace {

struct WebPictures : testing::Test {
    WebPictures() {
        for (const char* path : {"/0", "/a", "/b", "/c"})
            server.On(path, {.body = EncodePng(Pixels::Filled(3, 2, {}))});
    }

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
        for (const auto requests = server.Requests(); const auto& request : std::span(requests).subspan(before))
            fetched += request.target.back();
        return fetched;
    }

    ScriptedServer server;
};

TEST_F(WebPictures, AreCachedAndTrimmedByTheOrderOfTheirAddresses) {
    EXPECT_EQ(Fetched("abcabc"), "abc");
    TextureDownloader::SetMaxCacheCount(2);
    EXPECT_EQ(Fetched("bc00abc"), "00a");
    TextureDownloader::CacheClear();
    EXPECT_EQ(Fetched("cc"), "c");
}

TEST_F(WebPictures, FailWithoutBeingCached) {
    server.On("/text", {.body = "no picture"});
    EXPECT_EQ(Width(server.Url("/d")), "error: HTTP 404");
    EXPECT_THAT(Width(server.Url("/text")), testing::StartsWith("error: "));
    EXPECT_EQ(Width(""), "done");
    server.On("/d", {.body = EncodePng(Pixels::Filled(5, 1, {}))});
    EXPECT_EQ(Width(server.Url("/d")), "5 done");
}

TEST_F(WebPictures, TakeAnIconOnlyFromTheWebAndOnlyWhenItIsSmall) {
    const auto icon = [](const std::string& url) {
        const StreamRecord record(TextureDownloader::DownloadIcon(url).Map(&Texture::Width));
        EXPECT_TRUE(StepUntil([&] { return record.hasEnded; }));
        return record.text;
    };
    server.On("/wide", {.body = EncodePng(Pixels::Filled(2049, 512, {}))});
    server.On("/heavy", {.body = std::string(TextureDownloader::MAX_ICON_BYTES + 1, 'x')});
    EXPECT_EQ(icon(server.Url("/a")), "3 done");
    EXPECT_THAT(icon(server.Url("/wide")), testing::StartsWith("error: "));
    EXPECT_THAT(icon(server.Url("/heavy")), testing::StartsWith("error: "));
    EXPECT_THAT(icon("file:///etc/passwd"), testing::StartsWith("error: "));
    EXPECT_EQ(icon(""), "done");
    // A picture too large for an icon may still be shown where pictures are.
    EXPECT_EQ(Width(server.Url("/wide")), "2049 done");
}

}  // namespace
}  // namespace selvik
