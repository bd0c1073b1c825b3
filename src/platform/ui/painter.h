#pragma once

#include <memory>
#include <optional>
#include <span>

#include "platform/math/color.h"
#include "platform/math/rect.h"

namespace selvik {

class DrawList;
class Texture;
struct Glyph;

/// A rectangle, and all that can be done to one.
struct Shape {
    Rect rect;
    Color color;
    /// Of the corners. Anything from half the shorter side on gives round ends.
    float radius = 0;
    /// Draws only a rim of that width, inside the edge.
    float outline = 0;
    /// The distance over which the edge fades, half inside and half outside.
    float softness = 0;

    /// `color` runs into it across the shape, towards `gradientDirection`.
    std::optional<Color> endColor;
    Vec2 gradientDirection{0, -1};

    std::shared_ptr<const Texture> texture;
    /// The texture coordinates of the corners of `rect`.
    Rect uv{{0, 1}, {1, 0}};

    /// Draws only what lies within it.
    std::optional<Rect> part;
    /// Draws only that share of a turn from the top: clockwise, or counter-clockwise when it is negative.
    float sweep = 1;
};

/// Turns what graphics paint into batches of triangles. A copy carries the state for a part of the tree.
class Painter {
public:
    /// `density` is pixels to a unit of the list's space. Where they are the screen's own, edges snap to them.
    Painter(DrawList& list, const Rect& visible, float density, bool snaps);

    void Fill(const Shape& shape) const;
    /// The glyphs' positions are from `origin`, and like their size are multiplied by `zoom`.
    void Write(std::span<const Glyph> glyphs, Vec2 origin, Color color, float zoom = 1) const;

    // Each holds for whatever is painted afterwards.
    void Transform(const Mat4& local);
    void Tint(Color color) { tint = tint * color; }
    void Clip(const Rect& rect, float radius = 0);

    /// False when nothing that is painted from here on could be seen.
    bool CanShow() const { return tint.a > 0 && scale > 0 && !clip.IsEmpty(); }
    /// Whether any of a local rectangle is inside the clip.
    bool CanShow(const Rect& rect) const { return Bounds(rect).Overlaps(clip); }

private:
    struct Brush;

    Rect Bounds(const Rect& local) const;
    Rect Snapped(const Rect& local) const;
    void AddQuad(const Rect& quad, const Brush& brush, bool isShaped) const;

    DrawList* list;
    Mat4 matrix{1};
    Color tint;
    /// In the list's space, like the next two.
    Rect clip;
    /// The innermost clip that has round corners, if its radius is above 0.
    Rect roundClip;
    float clipRadius = 0;
    float density;
    /// Pixels to a local unit.
    float scale;
    bool snaps;
    /// The scale of the canvas itself, at which text is rasterised exactly. 0 until the first `Transform`.
    float baseScale = 0;
};

}  // namespace selvik
