/*
 * Turns shapes and glyph runs into textured quads for a `DrawList`. `Fill` and `Write` describe
 * the look in a `Brush` in local units, and `AddQuad` culls each quad, moves it into the list's
 * space and submits it. `Transform`, `Tint` and `Clip` change the state that later calls read, so
 * their order matters: a clip is fixed with the matrix of its moment and does not follow later
 * transforms.
 */
#include "platform/ui/painter.h"

#include "platform/text/glyphs.h"
#include "platform/ui/internal/draw_list.h"

namespace selvik {
namespace {

/// Above this many pixels, the middle of a shape is worth drawing apart from its edge, with the cheapest shader.
constexpr float LARGE_AREA = 64 * 64;
/// Bilinear filtering alone is good up to this many texels to a pixel.
constexpr float MIPMAP_THRESHOLD = 2;

// Alpha scales the colour too: (1, 0.5, 0) at alpha 0.5 becomes (0.5, 0.25, 0, 0.5).
Vec4 Premultiplied(Color color) { return Vec4(color.r, color.g, color.b, 1) * color.a; }

// A radius of 80 on a 100 by 40 rectangle gives 20, and a negative one gives 0.
float LimitRadius(float radius, const Rect& rect) {
    return std::max(0.f, std::min({radius, rect.Width() / 2, rect.Height() / 2}));
}

/// The next step up on a coarse ladder, so that an animation does not rasterise its text anew in every frame.
float Stepped(float scale) { return std::exp2(std::ceil(std::log2(scale) * 2) / 2); }

}  // namespace

/// A shape's attributes, which are linear in the position.
struct Painter::Brush {
    Rect rect;
    Rect uv;
    // Only a reference, so the brush must not outlive the pointer that it was made from.
    const std::shared_ptr<const Texture>& texture;
    bool isMinified = false;
    Vec4 color;
    /// How the colour changes over the whole gradient, and how far along it each unit from the centre is.
    Vec4 colorChange{0};
    Vec2 gradient{0};
    float radius = 0;
    float softness = 0;
    float outline = 0;
    float sweep = 1;
};

Painter::Painter(DrawList& list, const Rect& visible, float density, bool snaps)
    : list(&list), clip(visible), density(density), scale(density), snaps(snaps) {}

void Painter::Transform(const Mat4& local) {
    constexpr float TINY = 1e-4f;
    matrix = matrix * local;
    const Vec2 lengths(glm::length(Vec3(matrix[0])), glm::length(Vec3(matrix[1])));
    // The longer axis counts. If either one has collapsed the scale is 0, which makes `CanShow`
    // false and so keeps `Fill` and `Write` from dividing by it.
    scale = lengths.x > TINY && lengths.y > TINY ? std::max(lengths.x, lengths.y) * density : 0;
    // The first scale above 0 becomes the reference. Once a transform departs from it, snapping
    // stays off, even if a later one returns to it.
    if (baseScale == 0) baseScale = scale;
    // Whatever turns or grows would tremble if it snapped.
    snaps = snaps && matrix[0].x == baseScale && matrix[1].y == baseScale;
}

// The upright box around the transformed rectangle: a 10 by 10 square turned by 45 degrees gives
// about 14.1 by 14.1.
Rect Painter::Bounds(const Rect& local) const {
    const Vec2 center = matrix * Vec4(local.Center(), 0, 1);
    const Vec2 half = (glm::abs(Vec2(matrix[0])) * local.Width() + glm::abs(Vec2(matrix[1])) * local.Height()) / 2.f;
    return {center - half, center + half};
}

// Rounds each edge to a pixel and converts it back. With the origin at 0 and a scale of 2, 0.3 to
// 1.4 becomes pixels 1 to 3, so 0.5 to 1.5. A neighbour that starts at 1.4 lands on the same pixel
// 3.
Rect Painter::Snapped(const Rect& local) const {
    if (!snaps) return local;
    const Vec2 origin = matrix[3];
    // Rounding the size on its own would leave gaps between neighbours; a thin line keeps one pixel.
    const Vec2 low = glm::floor(origin + local.min * scale + 0.5f);
    const Vec2 high = glm::max(glm::floor(origin + local.max * scale + 0.5f), low + 1.f);
    return {(low - origin) / scale, (high - origin) / scale};
}

void Painter::Clip(const Rect& rect, float radius) {
    // An empty rectangle must skip the snapping, which would widen it to a pixel.
    const Rect bounds = rect.IsEmpty() ? Rect() : Bounds(Snapped(rect));
    clip = clip.Intersection(bounds);
    if (radius <= 0) return;
    // The whole bounds, not their overlap with the outer clip, so that the corners stay where the
    // rectangle has them.
    roundClip = bounds;
    clipRadius = LimitRadius(radius * scale / density, bounds);
}

void Painter::AddQuad(const Rect& quad, const Brush& brush, bool isShaped) const {
    constexpr float ROUNDING = 0.01f;
    const Rect bounds = Bounds(quad);
    if (quad.IsEmpty() || !bounds.Overlaps(clip)) return;

    DrawList::Style style{.texture = brush.texture.get(), .isMinified = brush.isMinified, .isShaped = isShaped};
    style.isSwept = isShaped && brush.sweep != 1;
    // Being inside either the upright or the level band between the corners is enough. With a
    // radius of 10 on a 100 by 100 clip, a quad within 10 to 90 on one axis needs no rounding.
    const auto avoidsCorners = [&](Vec2 inset) {
        return Rect{roundClip.min + inset, roundClip.max - inset}.Grown(ROUNDING).Contains(bounds);
    };
    if (clipRadius > 0 && !avoidsCorners({clipRadius, 0}) && !avoidsCorners({0, clipRadius})) {
        style.roundClip = roundClip;
        style.clipRadius = clipRadius;
    }
    // An upright quad is simply cut, which keeps it in its batch.
    Rect shown = quad;
    if (!clip.Contains(bounds)) {
        const Vec2 axes(matrix[0].x, matrix[1].y);
        if (matrix[0].y == 0 && matrix[1].x == 0 && axes.x > 0 && axes.y > 0) {
            shown = quad.Intersection({(clip.min - Vec2(matrix[3])) / axes, (clip.max - Vec2(matrix[3])) / axes});
        } else {
            style.clip = clip;
        }
    }

    DrawList::Quad corners;
    for (int i = 0; i < 4; ++i) {
        const Vec2 point(i & 1 ? shown.max.x : shown.min.x, i & 2 ? shown.max.y : shown.min.y);
        // Measured from the whole shape and not from this quad, so colours and texture run on
        // unbroken across pieces and cuts.
        const Vec2 local = point - brush.rect.Center();
        corners[i] = {matrix * Vec4(point, 0, 1),
                      brush.color + brush.colorChange * (0.5f + glm::dot(local, brush.gradient)),
                      brush.uv.At((point - brush.rect.min) / brush.rect.Size()),
                      {local, brush.outline, brush.sweep},
                      {brush.rect.Size() / 2.f, brush.radius, brush.softness}};
    }
    list->Add(corners, bounds.Intersection(clip), style, brush.texture);
}

void Painter::Fill(const Shape& shape) const {
    const Color color = shape.color * tint;
    const Color endColor = shape.endColor.value_or(shape.color) * tint;
    if (!CanShow() || shape.rect.IsEmpty() || shape.sweep == 0 || (color.a <= 0 && endColor.a <= 0)) return;
    if (shape.texture && shape.texture->Width() == 0) return;

    Brush brush{Snapped(shape.rect), shape.uv, shape.texture, false, Premultiplied(color)};
    if (shape.endColor) {
        brush.colorChange = Premultiplied(endColor) - brush.color;
        // Scaled so that the shape spans exactly 1. For direction (0, -1) and a height of 40, y =
        // 20 from the centre gives 0.5 - 0.5 = 0, the first colour, and y = -20 gives 1, the end
        // colour.
        brush.gradient = shape.gradientDirection / glm::dot(glm::abs(shape.gradientDirection), brush.rect.Size());
    }
    if (shape.texture) {
        // Texels to a pixel: 512 texels over 100 units at a scale of 2 make 2.56, which is above
        // the threshold.
        const Vec2 texels = glm::abs(shape.uv.Size()) * shape.texture->Size() / (brush.rect.Size() * scale);
        brush.isMinified = std::max(texels.x, texels.y) > MIPMAP_THRESHOLD;
    }
    brush.radius = LimitRadius(shape.radius, brush.rect);
    brush.softness = shape.softness;
    // Whole pixels, and at least one: 0.3 units at a scale of 2 round to 1 pixel, so 0.5 units.
    brush.outline =
        shape.outline > 0 && snaps ? std::max(1.f, std::round(shape.outline * scale)) / scale : shape.outline;
    brush.sweep = std::abs(shape.sweep) < 1 ? shape.sweep : 1;

    const bool isPlain = brush.radius == 0 && brush.softness == 0 && brush.outline == 0 && brush.sweep == 1;
    const float fringe = snaps ? brush.softness / 2 : brush.softness / 2 + 1 / scale;
    const Rect outer = brush.rect.Grown(fringe).Intersection(shape.part.value_or(brush.rect.Grown(fringe)));
    if (isPlain && snaps) return AddQuad(outer, brush, false);

    // The corner's arc stays outside a rectangle that is inset by three tenths of the radius.
    const Rect inner = brush.rect.Grown(-(brush.radius * 0.3f + brush.outline + brush.softness / 2 + 1 / scale));
    if (brush.sweep != 1 || inner.IsEmpty() || inner.Width() * inner.Height() * scale * scale < LARGE_AREA)
        return AddQuad(outer, brush, true);
    // With an outline the middle is hollow and is left out. The eight pieces around it are drawn
    // either way, and `AddQuad` drops those that `part` leaves empty.
    if (brush.outline == 0) AddQuad(inner.Intersection(outer), brush, false);
    const Vec2 cuts[] = {brush.rect.min - fringe, inner.min, inner.max, brush.rect.max + fringe};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            if (x != 1 || y != 1)
                AddQuad(outer.Intersection({{cuts[x].x, cuts[y].y}, {cuts[x + 1].x, cuts[y + 1].y}}), brush, true);
}

void Painter::Write(std::span<const Glyph> glyphs, Vec2 origin, Color color, float zoom) const {
    // No glyph reaches further from its origin.
    constexpr float REACH = 700;
    color = color * tint;
    if (!CanShow() || color.a <= 0 || zoom <= 0) return;
    // Unsnapped text steps up by factors of about 1.41: a ratio of 1.2 is rasterised at 1.41 and
    // drawn smaller. The 0.999 keeps a ratio of 1 from tipping over to the next step through
    // rounding errors.
    const float glyphScale = (snaps ? scale : baseScale * Stepped(scale / baseScale * 0.999f)) * zoom;
    for (const Glyph& glyph : glyphs) {
        Vec2 position = origin + glyph.position * zoom;
        if (!CanShow(Rect{position, position}.Grown(REACH * zoom))) continue;
        int shift = 0;
        if (snaps) {
            // Rounds y to a whole pixel and x to a fraction of one. If there were 4 shifts, x =
            // 10.3 would become 10.425, so pixel 10 and shift 1.
            const Vec2 exact = Vec2(matrix[3]) + position * scale + Vec2(0.5f / GLYPH_SHIFTS, 0.5f);
            const Vec2 pixel = glm::floor(exact);
            if (!glyph.hasColor) shift = static_cast<int>((exact.x - pixel.x) * GLYPH_SHIFTS);
            position = (pixel - Vec2(matrix[3])) / scale;
        }
        const GlyphPicture& picture = PictureOf(glyph, glyphScale, shift);
        if (!picture.page) continue;
        const Rect quad = Rect{picture.bounds.min * zoom, picture.bounds.max * zoom}.Moved(position);
        // A coloured glyph keeps its own colours and takes just the tint, with the text's alpha,
        // which already includes the tint's.
        const Vec4 ink = Premultiplied(glyph.hasColor ? tint.WithAlpha(color.a) : color);
        AddQuad(quad, {quad, picture.uv, picture.page, false, ink}, false);
    }
}

}  // namespace selvik
