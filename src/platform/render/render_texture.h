#pragma once

#include "platform/render/texture.h"

namespace selvik {

/// A texture that a camera or a video player draws into. It keeps its last picture.
class RenderTexture : public Texture {
public:
    static constexpr int MAX_SIDE = 4096;

    /// Starts transparent. Throws `std::invalid_argument` for a side outside 1..`MAX_SIDE`.
    RenderTexture(int width, int height);

    /// PATH.yaml, which holds `width` and `height`.
    static std::shared_ptr<RenderTexture> Load(AssetStore& store, const std::string& path);

    void Clear(Color color) { SetPixels(Pixels::Filled(Width(), Height(), color)); }
    /// For whoever has drawn into it on the graphics device.
    using Texture::NoteNewPicture;
};

}  // namespace selvik
