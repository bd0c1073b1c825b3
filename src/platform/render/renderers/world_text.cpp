/*
 * Draws a text as one quad for each visible letter, taken from glyph pages. Typesetting happens
 * only when the text or its maximum width has changed, and its result is kept in multiples of the
 * font size, so a change of size, colour or pose costs no new layout.
 */
#include "platform/render/renderers/world_text.h"

#include "platform/render/internal/draw_queue.h"
#include "platform/render/meshes/shapes.h"
#include "platform/scene/transform.h"
#include "platform/text/glyphs.h"

namespace selvik {
namespace {

constexpr float FONT_PIXELS = 40;
/// Among the sprite shader's instanced properties.
constexpr int TEXTURE_PLACEMENT = 1;

}  // namespace

void WorldText::Submit(DrawQueue& queue) {
    static const auto QUAD = Shapes::Find("Quad");
    static const Material PLAIN("Sprite");
    if (text.empty() || color.a <= 0) return;
    // Called for its side effect: it brings the letters and the extent up to date.
    Extent();
    const Transform& transform = GetTransform();
    const Mat4 toWorld = Compose(transform.Position(), facesCamera ? queue.EyeRotation() : transform.Rotation(),
                                 transform.Scale() * size);
    const Vec3 half(extent / 2.f, 0);
    if (hidesWhenCut) {
        const std::array corners{
            Vec3(toWorld * Vec4(-half.x, -half.y, 0, 1)), Vec3(toWorld * Vec4(half.x, -half.y, 0, 1)),
            Vec3(toWorld * Vec4(-half.x, half.y, 0, 1)), Vec3(toWorld * Vec4(half.x, half.y, 0, 1))};
        if (!queue.Encloses(corners)) return;
    }
    if (!queue.Admit(Bounds{-half, half}.Transformed(toWorld))) return;
    for (const Letter& letter : letters) {
        auto& instance = queue.AddInstances(*QUAD, 1, PLAIN, letter.page.get())[0];
        instance.placement =
            DrawQueue::RowsOf(toWorld * Compose({letter.bounds.Center(), 0}, {}, {letter.bounds.Size(), 1}));
        // A glyph with colours of its own keeps them and takes only the text's opacity.
        instance.tint = letter.hasColor ? Color::White().WithAlpha(color.a) : color;
        const Rect& uv = letter.uv;
        // Scale, then offset, with y turned over: a y range of 0.2 to 0.3 gives a scale of -0.1
        // and an offset of 0.8.
        instance.properties[TEXTURE_PLACEMENT] = {uv.max.x - uv.min.x, uv.min.y - uv.max.y, uv.min.x, 1 - uv.min.y};
    }
}

Vec2 WorldText::Extent() {
    if (text != typesetText || maxWidth != typesetWidth) Typeset();
    return extent * size;
}

void WorldText::Typeset() {
    typesetText = text;
    typesetWidth = maxWidth;
    // Laid out at a fixed pixel size, whatever the size in the scene: a maximum width of 16
    // becomes 640 pixels.
    const TextLayout layout(text, {.size = FONT_PIXELS, .bold = true},
                            {std::clamp(maxWidth, 1.f, 100.f) * FONT_PIXELS, 1});
    extent = layout.Size() / FONT_PIXELS;
    letters.clear();
    for (const Glyph& glyph : layout.Glyphs()) {
        const GlyphPicture& picture = PictureOf(glyph, 1);
        // Moves the layout's centre to the origin: 200x40 pixels shift by (-100, 20).
        const Rect bounds = picture.bounds.Moved(glyph.position + layout.Size() * Vec2(-0.5, 0.5));
        if (picture.page)
            letters.push_back(
                {picture.page, {bounds.min / FONT_PIXELS, bounds.max / FONT_PIXELS}, picture.uv, glyph.hasColor});
    }
}

}  // namespace selvik
