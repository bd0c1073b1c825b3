#include "presentation/screens/screen_textures.h"

#include <deque>

#include "core/log/live_debug.h"
#include "platform/base/immortal.h"
#include "platform/device/settings.h"
#include "presentation/storage/storage_downloader.h"

namespace selvik {

namespace ScreenTextureBase {
namespace {

std::deque<TextureInfo>& ScreenTextures() { return Immortal<std::deque<TextureInfo>>(); }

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
        if (entry.Kind == kind && entry.FileName == fileName) return &entry;
    return nullptr;
}

std::shared_ptr<Texture> GetTexture(TextureKind kind, std::string_view fileName) {
    const auto* entry = Find(kind, fileName);
    return entry ? entry->TextureData : nullptr;
}

Routine AddTextureInfo(TextureKind kind, std::string fileName, std::string bytes) {
    // Only the first is ever found, so a second copy of its pixels would be held for nothing.
    auto texture = GetTexture(kind, fileName);
    if (!texture) texture = co_await ReadByBinary(std::move(bytes));
    if (auto first = GetTexture(kind, fileName)) texture = std::move(first);
    ScreenTextures().push_back({kind, std::move(fileName), std::move(texture)});
    AddedMessage::Instance(ScreenTextures().back()).PublishGlobal();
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
