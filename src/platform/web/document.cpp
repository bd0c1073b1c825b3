/*
 * Fetches a page, then alternates between laying it out and fetching the style sheets and pictures
 * that the layout asked for, until it asks for nothing more or a limit is reached. What was
 * fetched gathers in the document's source, which the next layout reads. A file that fails is
 * reported and left out, while a failure of the page itself or of its layout is thrown to the
 * caller.
 */
#include "platform/web/document.h"

#include "platform/http/http.h"
#include "platform/tasks/waits.h"
#include "platform/tasks/workers.h"
#include "platform/web/address.h"
#include "platform/web/layout_process.h"

namespace selvik::web {
namespace {

constexpr std::size_t MAX_PAGE_BYTES = 1 << 20;
constexpr std::size_t MAX_SHEET_BYTES = 512 << 10;
constexpr std::size_t MAX_PICTURE_BYTES = 8 << 20;
constexpr std::size_t MAX_RESOURCES = 64;
/// Of all pictures together.
constexpr int MAX_PIXELS = 24'000'000;
/// Each round of fetching can uncover further imports.
constexpr int MAX_ROUNDS = 4;
constexpr std::chrono::seconds TIMEOUT{60};

// The strings come by value because a reference could dangle while the coroutine is suspended.
Task<HttpReply> Fetch(std::string url, std::size_t maxBytes) {
    const HttpTransfer transfer({.url = WithoutFragment(url), .timeout = TIMEOUT, .maxBodyBytes = maxBytes});
    co_await Until([&] { return transfer.IsDone(); });
    if (transfer.Reply().Failed()) throw std::runtime_error(transfer.Reply().ErrorText());
    co_return std::move(transfer.Reply());
}

/// A page's files come from its own site alone, so that no other learns who reads it or adds to what it shows.
Task<HttpReply> FetchFromSite(std::string url, std::string site, std::size_t maxBytes) {
    // OriginOf is empty for anything but a web address, so without the first test two such
    // addresses would pass as one site.
    if (site.empty() || OriginOf(url) != site) throw std::runtime_error("the file is on another site");
    HttpReply reply = co_await Fetch(url, maxBytes);
    // A redirect may have led elsewhere, so the address that finally answered is checked too.
    if (OriginOf(reply.url) != site) throw std::runtime_error("the file moved to another site");
    co_return reply;
}

struct DecodedPicture {
    std::array<int, 2> size;
    std::shared_ptr<const Picture> picture;
};

// Decoding takes place on a worker, and only the size and the finished picture come back.
Task<DecodedPicture> FetchPicture(std::string url, std::string site, int pixelsLeft) {
    HttpReply reply = co_await FetchFromSite(url, site, MAX_PICTURE_BYTES);
    co_return co_await OnWorker([bytes = std::move(reply.body), pixelsLeft] {
        const Pixels pixels = DecodeImage(bytes);
        if (pixels.width * pixels.height > pixelsLeft) throw ImageError("the page's pictures are too large");
        return DecodedPicture{{pixels.width, pixels.height}, MakePicture(pixels)};
    });
}

// A picture of 4000 by 3000 takes 12,000,000 and leaves as much again. Pictures that failed count
// as 0 by 0.
int PixelsLeft(const PageSource& source) {
    int left = MAX_PIXELS;
    for (const auto& [url, size] : source.pictureSizes) left -= size[0] * size[1];
    return left;
}

}  // namespace

Task<PageSource> FetchPage(std::string url) {
    HttpReply reply = co_await Fetch(url, MAX_PAGE_BYTES);
    const std::string type = FindHeader(reply.headers, "Content-Type").value_or("text/html");
    // A reply without a type counts as HTML.
    if (!type.starts_with("text/") && !type.starts_with("application/xhtml"))
        throw std::runtime_error("this is not a web page");
    // The address after redirects becomes the page's own, against which its files' site is judged.
    co_return PageSource{.url = std::move(reply.url), .html = std::move(reply.body)};
}

Task<Document> Complete(Document document, LoadReport report) {
    PageSource& source = document.source;
    const std::string site = OriginOf(source.url);
    // Failed files count too, as their entries are made before the fetch.
    const auto isFull = [&] { return source.styleSheets.size() + source.pictureSizes.size() >= MAX_RESOURCES; };
    float progress = 0;
    for (int round = 0;; ++round) {
        document.page = co_await LayOutApart(source);
        std::vector<std::string> wanted(document.page.wantedStyleSheets.begin(), document.page.wantedStyleSheets.end());
        wanted.insert(wanted.end(), document.page.wantedPictures.begin(), document.page.wantedPictures.end());
        if (wanted.empty()) break;
        // Tested after the layout, so the files of the last round are still laid out: at most four
        // rounds of fetching and five layouts.
        if (round == MAX_ROUNDS || isFull()) {
            report.failure(wanted.front(), "the page refers to too many files");
            break;
        }
        // One at a time, so that only one is ever in memory undecoded.
        const float step = (1 - progress) * 0.8f / static_cast<float>(wanted.size());
        for (const std::string& url : wanted) {
            if (isFull()) break;
            try {
                if (document.page.wantedStyleSheets.contains(url)) {
                    // The entry comes before the fetch and stays empty on failure, so that the
                    // next layout does not ask for the sheet again.
                    auto& text = source.styleSheets[url];
                    text = (co_await FetchFromSite(url, site, MAX_SHEET_BYTES)).body;
                } else {
                    // Made first for the same reason: a failed picture remains known, at 0 by 0.
                    auto& size = source.pictureSizes[url];
                    const DecodedPicture decoded = co_await FetchPicture(url, site, PixelsLeft(source));
                    size = decoded.size;
                    document.pictures[url] = decoded.picture;
                }
            } catch (const std::runtime_error& error) {
                report.failure(url, error.what());
            }
            report.progress(progress += step);
        }
    }
    co_return document;
}

}  // namespace selvik::web
