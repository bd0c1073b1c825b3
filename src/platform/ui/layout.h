#pragma once

#include <boost/container/small_vector.hpp>

#include "platform/ui/element.h"
#include "platform/ui/measures.h"

namespace selvik {

/// Arranges the children of its object. On its own, it puts each where its anchor says.
class Layout : public UiElement {
public:
    using Boxes = std::span<Box* const>;
    /// Something for each child, or the children themselves: most boxes have few, and a layout runs for every box of a
    /// canvas.
    template <class T>
    using PerChild = boost::container::small_vector<T, 8>;

    /// What an object without a layout uses.
    static const Layout& ByAnchors();

    /// Where the children sit when they do not take up all the room.
    Anchor Alignment() const { return align; }
    void SetAlignment(Anchor value) { ChangeLayout(align, value); }

    virtual float ContentWidth(Boxes children) const;
    virtual float ContentHeight(Boxes children, float width) const;
    /// A place in `room` for each child.
    virtual PerChild<Rect> Arrange(Boxes children, const Rect& room) const;

protected:
    explicit Layout(Anchor align = {}) : align(align) {}

    // These leave out the child's margins, which `room` includes.
    static float WidthIn(Box& child, float room);
    static float HeightIn(Box& child, float room, float width);
    static Vec2 SizeIn(Box& child, Vec2 room);
    static Rect PlaceIn(const Box& child, Vec2 size, const Rect& room, Anchor anchor);

    /// The widths or heights of children that stand in line, in `room` less the spacing.
    static PerChild<float> WidthsInLine(Boxes children, float room, std::optional<float> height);
    static PerChild<float> HeightsInLine(Boxes children, float room, std::span<const float> widths);

private:
    Anchor align;

    SELVIK_FIELDS(Layout, Component, align)
};

/// Children one after another.
class LineLayout : public Layout {
public:
protected:
    using Layout::Layout;

    float spacing = 0;

    SELVIK_FIELDS(LineLayout, Layout, spacing)
};

/// From left to right.
class Row final : public LineLayout {
public:
    Row() : LineLayout(Anchor::Left) {}

    float ContentWidth(Boxes children) const override;
    float ContentHeight(Boxes children, float width) const override;
    PerChild<Rect> Arrange(Boxes children, const Rect& room) const override;
};

/// From top to bottom.
class Column final : public LineLayout {
public:
    Column() : LineLayout(Anchor::Top) {}

    float ContentHeight(Boxes children, float width) const override;
    PerChild<Rect> Arrange(Boxes children, const Rect& room) const override;
};

/// Row by row, in cells of one size.
class Grid final : public Layout {
public:
    Grid() : Layout(Anchor::Top) {}

    float ContentWidth(Boxes children) const override;
    float ContentHeight(Boxes children, float width) const override;
    PerChild<Rect> Arrange(Boxes children, const Rect& room) const override;

private:
    struct Cells {
        int columns;
        Vec2 size;
        /// Of all of them together.
        Vec2 extent;
    };

    Cells CellsFor(Boxes children, float width) const;

    /// 0 for as many as there is room for.
    int columns = 0;
    /// A width of 0 divides the room among the columns; a height of 0 is that of the tallest child.
    Vec2 cell{0};
    Vec2 spacing{0};

    SELVIK_FIELDS(Grid, Layout, columns, cell, spacing)
};

}  // namespace selvik
