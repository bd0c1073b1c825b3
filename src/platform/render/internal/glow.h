#pragma once

#include <deque>

#include "platform/render/internal/gl.h"

namespace selvik {

/// Blurs what glows, at a quarter of the size and below, and adds it to the picture.
class Glow {
public:
    explicit Glow(glm::ivec2 pictureSize);

    /// The picture's alpha says how much each pixel glows. Afterwards it is opaque, and bound.
    void Apply(const gl::Framebuffer& picture, Color strength) const;

private:
    std::deque<gl::Framebuffer> levels;
};

}  // namespace selvik
