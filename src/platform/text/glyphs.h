#pragma once

#include "platform/render/texture.h"
#include "platform/text/text_layout.h"

namespace selvik {

/// A glyph in the atlas: white unless it has colours of its own.
struct GlyphPicture {
    /// None for a blank.
    std::shared_ptr<const Texture> page;
    /// From the glyph's origin, in the units of its layout.
    Rect bounds;
    /// The texture coordinates of the corners of `bounds`.
    Rect uv;
};

/// How finely a glyph can be placed between two pixels.
constexpr int GLYPH_SHIFTS = 4;

/// The glyph at `scale` pixels to a unit, drawn `shift` / `GLYPH_SHIFTS` of a pixel to the right. It is rasterised only
/// once. The result is valid until the next call.
const GlyphPicture& PictureOf(const Glyph& glyph, float scale, int shift = 0);

/// The side of the square around the origin that an icon fills.
constexpr float ICON_SIZE = 96;

/// By its name in the Material Design Icons font, such as "heart" or "chevron-left".
std::optional<Glyph> FindIcon(const std::string& name);

}  // namespace selvik
