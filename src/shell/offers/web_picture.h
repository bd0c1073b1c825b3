#pragma once

#include "core/download/texture_downloader.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"

namespace selvik {

/// Hides `image` until the picture at `url` has come, and for good when it does not.
inline void ShowWhenLoaded(Image& image, const std::string& url) {
    image.Owner().SetActive(false);
    const auto show = [&image](const std::shared_ptr<Texture>& picture) {
        image.SetTexture(picture);
        image.Owner().SetActive(true);
    };
    TextureDownloader::Download(url).Subscribe(show).AddTo(image);
}

}  // namespace selvik
