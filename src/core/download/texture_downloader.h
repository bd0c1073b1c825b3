#pragma once

#include <memory>
#include <string>

#include "platform/render/texture.h"
#include "platform/streams/observable.h"

/// Pictures from the web, cached by their address and decoded on a worker. Main thread only.
namespace selvik::TextureDownloader {

/// Gives the texture and completes, or fails with the request's error text. An empty address just completes.
Observable<std::shared_ptr<Texture>> Download(std::string url);
/// A user's icon, whose address any user chooses: only from a host of `IsIconHost`, a reply of at most
/// `MAX_ICON_BYTES` and a picture of at most `MAX_ICON_PIXELS`. Anything else fails. An empty address just completes.
Observable<std::shared_ptr<Texture>> DownloadIcon(std::string url);
/// A cover of the content, which may come from any web host, within the limits of an icon.
Observable<std::shared_ptr<Texture>> DownloadCover(std::string url);
inline constexpr std::size_t MAX_ICON_BYTES = 2 << 20;
inline constexpr int MAX_ICON_PIXELS = 1024 * 1024;
/// Those of the setting `iconHosts`, a list of "host" or "host:port" split by commas; while it is empty, the hosts of
/// the service's and the social network's addresses. So that no user can have every viewer's app call a server of
/// theirs.
bool IsIconHost(std::string_view url);
/// The addresses that sort first make way. A negative count is no limit, as at the start; and whatever the count, the
/// pictures together hold at most `MAX_CACHE_BYTES` of pixels.
void SetMaxCacheCount(int count);
inline constexpr std::int64_t MAX_CACHE_BYTES = 64 << 20;
/// A texture stays valid for whoever holds it.
void CacheClear();

}  // namespace selvik::TextureDownloader
