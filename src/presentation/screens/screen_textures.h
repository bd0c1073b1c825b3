#pragma once

#include "core/broker/broker_message.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"

namespace selvik {

enum class TextureKind { TvScreen, CoverScreen, ImageSlot, ImageWipe, TvDefault, ImageOekaki, ImageTimeline };

/// The pictures that the host has put on screens, by kind and name. They are kept for as long as the app runs, up to
/// `MAX_SCREEN_BYTES` of pixels, beyond which the oldest make way; a file that comes again, or comes with the same
/// bytes for another kind of screen, shares the pixels that it has already.
namespace ScreenTextureBase {

inline constexpr std::int64_t MAX_SCREEN_BYTES = 64 << 20;

struct TextureInfo {
    TextureKind Kind = TextureKind::TvScreen;
    std::string FileName;
    std::shared_ptr<Texture> TextureData;
};

struct AddedMessage : BrokerMessage<AddedMessage, TextureInfo> {};

/// The first that was added.
const TextureInfo* Find(TextureKind kind, std::string_view fileName);
inline bool IsFileDownloaded(TextureKind kind, std::string_view fileName) { return Find(kind, fileName) != nullptr; }
std::shared_ptr<Texture> GetTexture(TextureKind kind, std::string_view fileName);
/// Decodes off the frame loop. Bytes that are no picture become a small black one.
Routine AddTextureInfo(TextureKind kind, std::string fileName, std::string bytes);
std::string GetStorageRefPath(const std::string& fileName);

}  // namespace ScreenTextureBase

namespace ScreenTextureDownloader {

/// Adds the picture to the cache, or logs why not. While one download of a picture runs, another of it does nothing.
Routine DownloadFileAsync(TextureKind kind, std::string fileName);
/// The same, outliving the caller.
void StartDownloadFileAsync(TextureKind kind, std::string fileName);

}  // namespace ScreenTextureDownloader

/// A surface that shows pictures of the cache. Its latest request is the only one that counts.
class ScreenSurface : public Component {
protected:
    /// Calls `Show` now or once the picture has arrived; `Hide` for an empty name.
    void Request(std::string fileName, TextureKind kind);
    void DropWait() { waitDownloadDisposable.Dispose(); }

private:
    virtual void Show(const ScreenTextureBase::TextureInfo& picture) = 0;
    virtual void Hide() = 0;

    Subscription waitDownloadDisposable;
};

}  // namespace selvik
