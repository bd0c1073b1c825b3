/*
 * Gives access to a video's bytes at any offset. `OpenVideoBytes` picks the source by the
 * address's prefix: a local file is read directly, while an http(s) one is asked for in ranges of
 * 1 MiB that are kept in `pieces`. The remote constructor waits for the first reply, which tells
 * the total size or else holds the whole body. After that `Read` goes through `Await` and
 * `Request`, which reuse a piece that is already there or on its way. Failures and a requested
 * stop come out as exceptions.
 */
#include "platform/video/internal/video_bytes.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include <fmt/format.h>

#include "platform/http/http.h"

namespace selvik {
namespace {

void ThrowIfStopped(const std::stop_token& stop) {
    if (stop.stop_requested()) throw std::runtime_error("The video was closed");
}

class LocalBytes : public MediaBytes {
public:
    LocalBytes(const std::filesystem::path& path, std::stop_token stop) : stop(std::move(stop)) {
        // Opening a pipe or a device could wait for ever.
        if (std::filesystem::is_regular_file(path)) file.open(path, std::ios::binary | std::ios::ate);
        if (!file.is_open()) throw std::runtime_error(path.string() + " is not a readable file");
        size = file.tellg();
    }

    std::int64_t Size() override { return size; }

    std::size_t Read(std::int64_t offset, std::span<char> into) override {
        ThrowIfStopped(stop);
        // Cut to what is left, so that a read at the very end asks for nothing and a stream that
        // still fails means a real error.
        const auto count = std::min<std::int64_t>(std::ssize(into), size - offset);
        if (!file.seekg(offset).read(into.data(), count)) throw std::runtime_error("The file cannot be read");
        return count;
    }

private:
    std::stop_token stop;
    std::ifstream file;
    std::int64_t size = 0;
};

class RemoteBytes : public MediaBytes {
public:
    RemoteBytes(std::string address, std::stop_token stop) : url(std::move(address)), stop(std::move(stop)) {
        HttpReply& first = Await(0);
        if (first.status == PARTIAL_CONTENT) {
            // `bytes 0-1048575/5000000` gives 5000000. With no such header, or with `*` as the
            // total, nothing is parsed and `size` stays 0, which is refused below.
            const auto range = FindHeader(first.headers, "Content-Range").value_or("");
            std::from_chars(range.data() + (range.find('/') + 1), range.data() + range.size(), size);
        } else {
            // A server that knows no ranges has sent all of it.
            whole = std::move(first.body);
            size = std::ssize(whole);
        }
        if (size <= 0) throw std::runtime_error("The server sent no video");
    }

    std::int64_t Size() override { return size; }

    std::size_t Read(std::int64_t offset, std::span<char> into) override {
        ThrowIfStopped(stop);
        if (!whole.empty()) return whole.copy(into.data(), into.size(), offset);
        // Offset 2500000 lies in the piece that starts at 2097152. A read stops at the end of its
        // piece, so it can return less than was asked for.
        const std::int64_t start = offset - offset % PIECE_BYTES;
        while (pieces.size() > MAX_PIECES) {
            // The map is ordered by start, so the piece farthest from the wanted one is at one of
            // its two ends.
            const bool firstIsFarther = start - pieces.begin()->first > pieces.rbegin()->first - start;
            pieces.erase(firstIsFarther ? pieces.begin() : std::prev(pieces.end()));
        }
        const HttpReply& piece = Await(start);
        if (piece.status != PARTIAL_CONTENT || std::ssize(piece.body) != std::min(PIECE_BYTES, size - start))
            throw std::runtime_error("The server sent another part of the video than was asked for");
        // Fetches the next piece while this one is in use. Adding to a map leaves `piece` valid.
        if (size - start > PIECE_BYTES) Request(start + PIECE_BYTES);
        return piece.body.copy(into.data(), into.size(), offset - start);
    }

private:
    static constexpr int PARTIAL_CONTENT = 206;
    static constexpr std::int64_t PIECE_BYTES = 1 << 20;
    static constexpr std::size_t MAX_PIECES = 12;
    static constexpr std::chrono::milliseconds POLL_INTERVAL{2};

    const HttpTransfer& Request(std::int64_t start) {
        if (const auto found = pieces.find(start); found != pieces.end()) return found->second;
        HttpRequest request{.url = url};
        // Both ends of a range are included: the last piece of 2500000 bytes is
        // `bytes=2097152-2499999`.
        const std::int64_t length = size > 0 ? std::min(PIECE_BYTES, size - start) : PIECE_BYTES;
        request.headers = {{"Range", fmt::format("bytes={}-{}", start, start + length - 1)}};
        // There is no limit until the size is known, as the first reply may be the whole file.
        if (size > 0) request.maxBodyBytes = PIECE_BYTES;
        return pieces.emplace(start, std::move(request)).first->second;
    }

    HttpReply& Await(std::int64_t start) {
        const HttpTransfer& transfer = Request(start);
        for (; !transfer.IsDone(); std::this_thread::sleep_for(POLL_INTERVAL)) ThrowIfStopped(stop);
        if (transfer.Reply().Failed()) throw std::runtime_error(transfer.Reply().ErrorText());
        return transfer.Reply();
    }

    std::string url;
    std::stop_token stop;
    std::int64_t size = 0;
    std::string whole;
    /// By their first byte.
    std::map<std::int64_t, HttpTransfer> pieces;
};

}  // namespace

std::unique_ptr<MediaBytes> OpenVideoBytes(const std::string& url, std::stop_token stop) {
    if (url.starts_with("http://") || url.starts_with("https://"))
        return std::make_unique<RemoteBytes>(url, std::move(stop));
    constexpr std::string_view FILE_SCHEME = "file://";
    return std::make_unique<LocalBytes>(url.substr(url.starts_with(FILE_SCHEME) ? FILE_SCHEME.size() : 0),
                                        std::move(stop));
}

}  // namespace selvik
