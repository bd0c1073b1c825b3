#include "presentation/screens/screen_textures.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <set>

#include "core/log/live_debug.h"
#include "platform/base/immortal.h"
#include "platform/base/log.h"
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

/// Of every texture once, however many entries share it.
std::int64_t DecodedBytes() {
    std::set<const Texture*> counted;
    std::int64_t bytes = 0;
    for (const auto& entry : ScreenTextures()) {
        const auto* texture = entry.info.TextureData.get();
        if (texture && counted.insert(texture).second) bytes += std::int64_t{texture->Width()} * texture->Height() * 4;
    }
    return bytes;
}

/// A host that shows picture after picture would otherwise keep them all. The oldest go, with every entry that shares
/// their pixels, but never the newest.
void KeepWithinBytes() {
    auto& textures = ScreenTextures();
    const auto newest = textures.back().info.TextureData;
    while (DecodedBytes() > MAX_SCREEN_BYTES) {
        const auto oldest =
            std::ranges::find_if(textures, [&](const Entry& entry) { return entry.info.TextureData != newest; });
        if (oldest == textures.end()) return;
        const auto dropped = oldest->info.TextureData;
        std::erase_if(textures, [&](const Entry& entry) { return entry.info.TextureData == dropped; });
    }
}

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
    KeepWithinBytes();
    AddedMessage::Instance(ScreenTextures().back().info).PublishGlobal();
}

std::string GetStorageRefPath(const std::string& fileName) {
    return Settings::Current().companyName + "/images/" + fileName;
}

}  // namespace ScreenTextureBase

Routine ScreenTextureDownloader::DownloadFileAsync(TextureKind kind, std::string fileName) {
    // Every screen that waits asks again at each arrival of its kind, and one download serves them all.
    using Wanted = std::pair<TextureKind, std::string>;
    auto& running = Immortal<std::set<Wanted>>();
    if (!running.emplace(kind, fileName).second) co_return;
    struct Ended {
        std::set<Wanted>& running;
        Wanted wanted;
        ~Ended() { running.erase(wanted); }
    } const ended{running, {kind, fileName}};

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
    // One screen that fails to show it must not keep the picture from the others.
    waitDownloadDisposable = AddedMessage::ReceiveGlobal([this, fileName, kind](const AddedMessage& added) {
                                 if (added.param1.Kind == kind)
                                     Guarded("A screen's picture", [&] { Request(fileName, kind); });
                             }).AddTo(this);
    // The downloader runs it, not this screen: the others that wait for it must not lose it when this one goes.
    ScreenTextureDownloader::StartDownloadFileAsync(kind, std::move(fileName));
}

}  // namespace selvik
