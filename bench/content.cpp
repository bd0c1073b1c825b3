/*
 * Measures how much the content pipeline costs over the bare libraries: decrypting a bundle
 * against OpenSSL, downloading a large file against libcurl, and the memory that a download adds.
 * The two ratios alternate our code with the bare version, and LargeFile serves the same URL to
 * both downloads. Work that fails throws through Require, so it never ends up as a good time.
 */
#include "support/content.h"

#include <fstream>

#include <curl/curl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include "core/content/codecs.h"
#include "core/download/asset_download_manager.h"
#include "figure.h"
#include "platform/crypto/cipher.h"
#include "platform/device/data_folder.h"
#include "platform/scene/frame.h"
#include "platform/tasks/routine.h"
#include "support/scripted_server.h"

namespace selvik::bench {
namespace {

constexpr std::size_t MEGABYTE = 1 << 20;
constexpr std::size_t BUNDLE_MEGABYTES = 64, DOWNLOAD_MEGABYTES = 200;

void Require(bool succeeded) {
    if (!succeeded) throw std::runtime_error("the measured work failed");
}

void BareDecrypt(const std::string& key, const std::string& vector, std::string& bytes) {
    const auto raw = [](const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); };
    auto* const out = reinterpret_cast<unsigned char*>(bytes.data());
    // Owned by a smart pointer because Require may throw before the end of the function.
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    int size = 0;
    // The order matters: the update sets `size`, and && makes sure that it has done so before the
    // final call works out where to write.
    Require(EVP_DecryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, raw(key), raw(vector)) &&
            EVP_DecryptUpdate(context.get(), out, &size, out, static_cast<int>(bytes.size())) &&
            EVP_DecryptFinal_ex(context.get(), out + size, &size));
}

double DecryptRatio() {
    const auto piece = RandomBytes(LocationFilter::KEY_PIECE_SIZE), vector = RandomBytes(LocationFilter::VECTOR_SIZE);
    const auto encrypted = LocationFilter(piece, vector).Encrypt("hall01", RandomBytes(BUNDLE_MEGABYTES * MEGABYTE));
    std::string bytes;
    return Ratio(
        9,
        [&] {
            // Filled again in every round, because decryption replaces the contents, and outside
            // the timer, because the copy is not part of the work.
            bytes = encrypted;
            return Time([&] { bytes = LocationFilter(piece, vector).Reset("hall01", std::move(bytes)); });
        },
        [&] {
            bytes = encrypted;
            // AES-128 reads sixteen bytes from the key pointer, so "01" and the piece must come to
            // at least that many together.
            return Time([&] { BareDecrypt("01" + piece, vector, bytes); });
        });
}

class LargeFile {
public:
    LargeFile() {
        UseContentKeys();
        // A block of 65,536 bytes sent 3,200 times makes the 200 MB that Download checks for.
        server.On("/large", {.body = RandomBytes(MEGABYTE / 16), .repeat = DOWNLOAD_MEGABYTES * 16});
    }

    /// Polled sixty times a second, as in the app.
    double Download() const {
        // Without this, later rounds could find the file of an earlier one and have nothing to
        // fetch.
        AssetDownloadManager::ClearCache();
        const double seconds = Time([&] {
            // The routine moves on only when a frame is stepped, so the time includes waits of
            // about 16.7 ms between polls.
            for (const auto running = Routines::Start(Sync()); !running.IsDone(); Frame::Step())
                std::this_thread::sleep_for(std::chrono::microseconds(1'000'000 / 60));
        });
        Require(file_size(AssetDownloadManager::DownloadPath(item)) == DOWNLOAD_MEGABYTES * MEGABYTE);
        return seconds;
    }

    double BareDownload() const {
        const auto path = DataFolder::Path() / "bare";
        remove(path);
        return Time([&] {
            const std::unique_ptr<FILE, int (*)(FILE*)> file(fopen(path.c_str(), "wb"), fclose);
            const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
            curl_easy_setopt(curl.get(), CURLOPT_URL, item.downloadUrl.c_str());
            curl_easy_setopt(curl.get(), CURLOPT_NOPROXY, "*");
            // With no write function set, libcurl writes to this FILE with fwrite.
            curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, file.get());
            // fflush has to come before fsync, which only reaches data that has left the stdio
            // buffer.
            Require(curl_easy_perform(curl.get()) == CURLE_OK && fflush(file.get()) == 0 &&
                    fsync(fileno(file.get())) == 0);
        });
    }

private:
    Routine Sync() const { Require((co_await AssetDownloadManager::SyncSelvikAsset(item)).Success()); }

    // Must stay above `item`, whose initializer asks the server for its URL.
    ScriptedServer server;
    const SelvikAssetCatalogItem item{.filepath = "Corvi/large", .downloadUrl = server.Url("/large")};
};

double DownloadRatio() {
    const LargeFile file;
    return Ratio(5, [&] { return file.Download(); }, [&] { return file.BareDownload(); });
}

double StatusMegabytes(std::string_view name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(name)) return std::stod(line.substr(name.size())) / 1024;
    throw std::runtime_error("the kernel does not report its memory");
}

double DownloadExtraMegabytes() {
    const LargeFile file;
    const double before = StatusMegabytes("VmRSS:");
    file.Download();
    // VmHWM is the peak resident size of the process. With 50 MB resident before and a peak of 62,
    // the figure is 12; a download kept whole in memory would far exceed the limit of 16.
    return StatusMegabytes("VmHWM:") - before;
}

const Figure DECRYPT("content.decrypt_ratio", AtMost(1.25), DecryptRatio);
const Figure DOWNLOAD("content.download_ratio", AtMost(1.3), DownloadRatio);
const Figure MEMORY("content.download_extra_mb", AtMost(16), DownloadExtraMegabytes);

}  // namespace
}  // namespace selvik::bench
