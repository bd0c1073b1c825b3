#pragma once

#include "platform/assets/fields.h"
#include "platform/math/rect.h"

// The values of which layouts are written; see docs/ui.md.

namespace selvik {

/// How a width or a height comes about. In a file: `120`, `fit`, `fill`, `fill 2` or `50%`.
struct Length {
    enum class Kind {
        /// `Fit` along a row or column, and `Fill` everywhere else.
        Auto,
        Fixed,
        Fit,
        /// The room there is; along a row or column, a share by weight of what the others leave.
        Fill,
        /// A fraction of the room there is.
        Share
    };

    constexpr Length() = default;
    constexpr Length(float units) : kind(Kind::Fixed), value(units) {}
    constexpr Length(Kind kind, float value) : kind(kind), value(value) {}
    static constexpr Length Fit() { return {Kind::Fit, 0}; }
    static constexpr Length Fill(float weight = 1) { return {Kind::Fill, weight}; }
    static constexpr Length Share(float fraction) { return {Kind::Share, fraction}; }

    bool operator==(const Length&) const = default;

    Kind kind = Kind::Auto;
    float value = 0;
};

/// A point of a rectangle, in fractions from its bottom left corner. In a file: a name below, or `[x, y]`.
struct Anchor {
    static const Anchor TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight;

    Vec2 Fraction() const { return {x, y}; }
    bool operator==(const Anchor&) const = default;

    float x = 0.5f;
    float y = 0.5f;
};

constexpr Anchor Anchor::TopLeft{0, 1}, Anchor::Top{0.5f, 1}, Anchor::TopRight{1, 1};
constexpr Anchor Anchor::Left{0, 0.5f}, Anchor::Center{0.5f, 0.5f}, Anchor::Right{1, 0.5f};
constexpr Anchor Anchor::BottomLeft{0, 0}, Anchor::Bottom{0.5f, 0}, Anchor::BottomRight{1, 0};

/// In a file: one number, `[vertical, horizontal]`, `[top, right, bottom, left]`, or a map of some of the sides.
struct Insets {
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    Rect Inside(const Rect& rect) const { return {rect.min + Vec2(left, bottom), rect.max - Vec2(right, top)}; }
    bool operator==(const Insets&) const = default;

    float top = 0;
    float right = 0;
    float bottom = 0;
    float left = 0;

    SELVIK_DATA(Insets, top, right, bottom, left)
};

/// Lets a file set a width and a height with one key: one length for both, or `[width, height]`.
struct BothLengths {
    Length& width;
    Length& height;
};

template <>
struct FieldCodec<Length> {
    static void Read(Length& value, const DataNode& node, const ReadContext&);
};

template <>
struct FieldCodec<Anchor> {
    static void Read(Anchor& value, const DataNode& node, const ReadContext&);
};

template <>
struct FieldCodec<Insets> {
    static void Read(Insets& value, const DataNode& node, const ReadContext&);
};

template <>
struct FieldCodec<BothLengths> {
    static void Read(BothLengths& value, const DataNode& node, const ReadContext&);
    static void Copy(BothLengths&, const BothLengths&, const CopyMap&) {}
};

}  // namespace selvik
