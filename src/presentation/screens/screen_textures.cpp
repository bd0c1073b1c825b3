#include "presentation/screens/screen_textures.h"

#include <deque>
#include <functional>

#include "core/log/live_debug.h"
#include "platform/base/immortal.h"
#include "platform/device/settings.h"
#include "presentation/storage/storage_downloader.h"

namespace selvik {

namespace ScreenTextureBase {
namespace {

/// Tells the bytes of one picture from those of another, short of keeping them.
struct BytesDigest {
    std::size_t size = 0;
    std::size_t hash = 0;

    explicit BytesDigest(std::string_view bytes) : size(bytes.size()), hash(std::hash<std::string_view>{}(bytes)) {}
    bool operator==(const BytesDigest&) const = default;
};

struct Entry {
    TextureInfo info;
    BytesDigest bytes;
};

std::deque<Entry>& ScreenTextures() { return Immortal<std::deque<Entry>>(); }

/// What a new entry can share: the first of its kind and name, which is the only one ever found, or else the same file
/// with the same bytes under another kind, since the host puts one picture on several kinds of screen. Each would
/// otherwise hold its own copy of the pixels for as long as the app runs.
const Entry* Decoded(TextureKind kind, std::string_view fileName, const BytesDigest& bytes) {
    const Entry* same = nullptr;
    for (const auto& entry : ScreenTextures()) {
        if (entry.info.FileName != fileName) continue;
        if (entry.info.Kind == kind) return &entry;
        if (!same && entry.bytes == bytes) same = &entry;
    }
    return same;
}

Task<std::shared_ptr<Texture>> ReadByBinary(std::string bytes) {
    try {
        co_return co_await Texture::Decode(std::move(bytes));
    } catch (const ImageError& error) {
        LiveDebug::LogError(error.what());
    }
    co_return std::make_shared<Texture>(Pixels::Filled(4, 4, Color::Black()));
}

}  // namespace

const TextureInfo* Find(TextureKind kind, std::string_view fileName) {
    for (const auto& entry : ScreenTextures())
        if (entry.info.Kind == kind && entry.info.FileName == fileName) return &entry.info;
    return nullptr;
}

std::shared_ptr<Texture> GetTexture(TextureKind kind, std::string_view fileName) {
    const auto* entry = Find(kind, fileName);
    return entry ? entry->TextureData : nullptr;
}

Routine AddTextureInfo(TextureKind kind, std::string fileName, std::string bytes) {
    Entry added{{kind, std::move(fileName), nullptr}, BytesDigest(bytes)};
    const auto* decoded = Decoded(kind, added.info.FileName, added.bytes);
    if (!decoded) {
        added.info.TextureData = co_await ReadByBinary(std::move(bytes));
        // Another download of it may have come in while this one was decoded.
        decoded = Decoded(kind, added.info.FileName, added.bytes);
    }
    if (decoded) {
        added.info.TextureData = decoded->info.TextureData;
        added.bytes = decoded->bytes;
    }
    ScreenTextures().push_back(std::move(added));
    AddedMessage::Instance(ScreenTextures().back().info).PublishGlobal();
}

std::string GetStorageRefPath(const std::string& fileName) {
    return Settings::Current().companyName + "/images/" + fileName;
}

}  // namespace ScreenTextureBase

Routine ScreenTextureDownloader::DownloadFileAsync(TextureKind kind, std::string fileName) {
    auto result =
        co_await GCPStorageDownloader::Instance().DownloadAsync(ScreenTextureBase::GetStorageRefPath(fileName));
    if (!result.Success()) co_return LiveDebug::LogError(result.error);
    co_await ScreenTextureBase::AddTextureInfo(kind, std::move(fileName), std::move(result.content));
}

void ScreenTextureDownloader::StartDownloadFileAsync(TextureKind kind, std::string fileName) {
    GCPStorageDownloader::Instance().StartRoutine(DownloadFileAsync(kind, std::move(fileName)));
}

void ScreenSurface::Request(std::string fileName, TextureKind kind) {
    using ScreenTextureBase::AddedMessage;
    DropWait();
    if (fileName.empty()) return Hide();
    if (const auto* picture = ScreenTextureBase::Find(kind, fileName)) return Show(*picture);

    // Any arrival of the kind is a reason to try again, which is how a failed download gets its retry.
    waitDownloadDisposable = AddedMessage::ReceiveGlobal([this, fileName, kind](const AddedMessage& added) {
                                 if (added.param1.Kind == kind) Request(fileName, kind);
                             }).AddTo(this);
    StartRoutine(ScreenTextureDownloader::DownloadFileAsync(kind, std::move(fileName)));
}

}  // namespace selvik
