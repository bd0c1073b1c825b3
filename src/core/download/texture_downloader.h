#pragma once

#include <memory>
#include <string>

#include "platform/render/texture.h"
#include "platform/streams/observable.h"

/// Pictures from the web, cached by their address. Main thread only.
namespace selvik::TextureDownloader {

/// Gives the texture and completes, or fails with the request's error text. An empty address just completes.
Observable<std::shared_ptr<Texture>> Download(std::string url);
/// A user's icon, which comes from outside: only an http or https address, a reply of at most `MAX_ICON_BYTES` and a
/// picture of at most `MAX_ICON_PIXELS`. Anything else fails. An empty address just completes.
Observable<std::shared_ptr<Texture>> DownloadIcon(std::string url);
inline constexpr std::size_t MAX_ICON_BYTES = 2 << 20;
inline constexpr int MAX_ICON_PIXELS = 1024 * 1024;
/// The addresses that sort first make way. A negative count is no limit, as at the start.
void SetMaxCacheCount(int count);
/// A texture stays valid for whoever holds it.
void CacheClear();

}  // namespace selvik::TextureDownloader
