#pragma once

#include <memory>
#include <string>

#include "platform/render/texture.h"
#include "platform/streams/observable.h"

/// Pictures from the web, cached by their address. Main thread only.
namespace selvik::TextureDownloader {

/// Gives the texture and completes, or fails with the request's error text. An empty address just completes.
Observable<std::shared_ptr<Texture>> Download(std::string url);
/// The addresses that sort first make way. A negative count is no limit, as at the start.
void SetMaxCacheCount(int count);
/// A texture stays valid for whoever holds it.
void CacheClear();

}  // namespace selvik::TextureDownloader
