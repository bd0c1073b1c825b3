/*
 * Sizes and places the child boxes of an object: over one another by their anchors, in a row, in a
 * column or in a grid. ContentWidth and ContentHeight measure what the children need, and Arrange
 * turns a given room into one rectangle per child, in the children's order. Widths are settled
 * before heights, because a height may depend on the width it is asked at. A row's widths and a
 * column's heights are shared out by Divide. The y axis points up, so columns and grids start at
 * the top and go towards smaller y.
 */
#include "platform/ui/layout.h"

#include "platform/ui/box.h"
#include "platform/ui/graphic.h"

namespace selvik {
namespace {

using Kind = Length::Kind;

/// One child of a row or column, along its direction.
struct Claim {
    Length rule;
    // Uses up room beside the length; the two limits below leave it out.
    float margins;
    float least;
    float most;
    /// What it needs; not asked of one that fills.
    float preferred = 0;
    // Stays false for heights, so a column that is too long runs over.
    bool canShrink = false;
};

// The least wins where the limits cross, a case that std::clamp does not allow.
float Limited(float value, float least, float most) { return std::max(least, std::min(value, most)); }

// The count is unsigned, so 0 must not reach the subtraction.
float Gaps(std::size_t count, float spacing) { return count > 1 ? (count - 1) * spacing : 0; }

using Claims = Layout::PerChild<Claim>;

// The first pass gives out preferred lengths and shares and adds up the weights; the second
// shrinks what may shrink and splits the rest among those that fill. The results can exceed the
// room, since no child goes below its least for that.
Layout::PerChild<float> Divide(const Claims& claims, float room) {
    Layout::PerChild<float> lengths;
    float left = room;
    float weights = 0;
    float shrinkable = 0;
    for (const auto& claim : claims) {
        float length = claim.preferred;
        if (claim.rule.kind == Kind::Share) length = Limited(room * claim.rule.value, claim.least, claim.most);
        if (claim.rule.kind == Kind::Fill) weights += claim.rule.value;
        if (claim.canShrink) shrinkable += length;
        left -= lengths.emplace_back(length) + claim.margins;
    }
    // The overrun is spread in proportion to length: in a room of 100, a shrinkable 80 beside a
    // rigid 40 leaves -20, so 80 is scaled by 0.75 to 60.
    const float kept = left < 0 && shrinkable > 0 ? 1 + left / shrinkable : 1;
    for (std::size_t i = 0; i < claims.size(); ++i) {
        const auto& claim = claims[i];
        if (claim.canShrink) lengths[i] = std::max(claim.least, lengths[i] * kept);
        if (claim.rule.kind != Kind::Fill || weights <= 0) continue;
        // Taking each result off what is left passes a limit's effect on to later children: with
        // 300 left and three weights of 1, a first child held to 50 leaves 125 for each of the
        // others. Earlier ones are not revisited.
        lengths[i] = Limited(left * claim.rule.value / weights, claim.least, claim.most);
        left -= lengths[i];
        weights -= claim.rule.value;
    }
    return lengths;
}

bool CanShrink(std::span<Graphic* const> graphics) { return std::ranges::any_of(graphics, &Graphic::CanShrink); }

}  // namespace

const Layout& Layout::ByAnchors() {
    // Never deleted, so the reference stays valid even while other statics are destroyed at exit.
    static const Layout* const LAYOUT = new Layout();
    return *LAYOUT;
}

float Layout::WidthIn(Box& child, float room) {
    const float inside = room - child.margin.Horizontal();
    // Content that can wrap or shrink is held to the room; other fitted content keeps its
    // preferred width and may run over.
    if (child.width.kind == Kind::Fit && CanShrink(child.parts.graphics))
        return std::max(child.minWidth, std::min(child.PreferredWidth(), inside));
    const bool followsHeight = child.width.kind == Kind::Auto && child.aspect > 0 && child.height.kind == Kind::Fixed;
    if (child.width.kind == Kind::Fixed || child.width.kind == Kind::Fit || followsHeight)
        return child.PreferredWidth();
    // A share is taken after the margins: 50% of 200 with margins of 20 is 90. Divide takes it of
    // the whole room instead.
    return Limited(child.width.kind == Kind::Share ? inside * child.width.value : inside, child.minWidth,
                   child.maxWidth);
}

// Needs the final width, at which the child is asked for its height.
float Layout::HeightIn(Box& child, float room, float width) {
    const float inside = room - child.margin.Vertical();
    const Kind kind = child.height.kind;
    if (kind == Kind::Fixed || kind == Kind::Fit || (kind == Kind::Auto && child.aspect > 0))
        return child.PreferredHeight(width);
    return Limited(kind == Kind::Share ? inside * child.height.value : inside, child.minHeight, child.maxHeight);
}

Vec2 Layout::SizeIn(Box& child, Vec2 room) {
    const float width = WidthIn(child, room.x);
    const float height = HeightIn(child, room.y, width);
    // With both sides Auto the height has already followed the width, so only another kind of
    // height may set the width here.
    const bool followsHeight = child.aspect > 0 && child.width.kind == Kind::Auto && child.height.kind != Kind::Auto;
    return {followsHeight ? height * child.aspect : width, height};
}

// Puts the anchor's point of the child on the same point of the room inside the margins: 40 wide
// at 0.5 in 100 starts at 50 - 20 = 30. A child that is too large runs over by the same rule.
Rect Layout::PlaceIn(const Box& child, Vec2 size, const Rect& room, Anchor anchor) {
    const Vec2 corner = child.margin.Inside(room).At(anchor.Fraction()) - size * anchor.Fraction();
    return {corner, corner + size};
}

// The height is absent while a row is only being measured, since it is not known yet; the aspect
// then cannot set a width from it.
Layout::PerChild<float> Layout::WidthsInLine(Boxes children, float room, std::optional<float> height) {
    Claims claims;
    for (Box* child : children) {
        auto& claim = claims.emplace_back(child->width, child->margin.Horizontal(), child->minWidth, child->maxWidth);
        if (claim.rule.kind == Kind::Fill || claim.rule.kind == Kind::Share) continue;
        const bool followsHeight =
            height && claim.rule.kind == Kind::Auto && child->aspect > 0 && child->height.kind != Kind::Fixed;
        claim.preferred =
            followsHeight ? (*height - child->margin.Vertical()) * child->aspect : child->PreferredWidth();
        claim.canShrink = claim.rule.kind != Kind::Fixed && CanShrink(child->parts.graphics);
    }
    return Divide(claims, room);
}

Layout::PerChild<float> Layout::HeightsInLine(Boxes children, float room, std::span<const float> widths) {
    Claims claims;
    for (Box* child : children) {
        // Read before the claim is added, while the size is still this child's index.
        const float width = widths[claims.size()];
        auto& claim = claims.emplace_back(child->height, child->margin.Vertical(), child->minHeight, child->maxHeight);
        if (claim.rule.kind != Kind::Fill && claim.rule.kind != Kind::Share)
            claim.preferred = child->PreferredHeight(width);
    }
    return Divide(claims, room);
}

float Layout::ContentWidth(Boxes children) const {
    // The children share one room, so the largest decides rather than the sum.
    float widest = 0;
    for (Box* child : children) widest = std::max(widest, child->PreferredWidth() + child->margin.Horizontal());
    return widest;
}

float Layout::ContentHeight(Boxes children, float width) const {
    float tallest = 0;
    for (Box* child : children)
        tallest = std::max(tallest, child->PreferredHeight(WidthIn(*child, width)) + child->margin.Vertical());
    return tallest;
}

Layout::PerChild<Rect> Layout::Arrange(Boxes children, const Rect& room) const {
    PerChild<Rect> places;
    for (Box* child : children) places.push_back(PlaceIn(*child, SizeIn(*child, room.Size()), room, child->anchor));
    return places;
}

float Row::ContentWidth(Boxes children) const {
    float total = Gaps(children.size(), spacing);
    for (Box* child : children) total += child->PreferredWidth() + child->Margin().Horizontal();
    return total;
}

float Row::ContentHeight(Boxes children, float width) const {
    // Divides the width as Arrange does, so that text is measured close to the width it will get.
    const auto widths = WidthsInLine(children, width - Gaps(children.size(), spacing), {});
    float tallest = 0;
    for (std::size_t i = 0; i < children.size(); ++i)
        tallest = std::max(tallest, children[i]->PreferredHeight(widths[i]) + children[i]->Margin().Vertical());
    return tallest;
}

Layout::PerChild<Rect> Row::Arrange(Boxes children, const Rect& room) const {
    const auto widths = WidthsInLine(children, room.Width() - Gaps(children.size(), spacing), room.Height());
    PerChild<Rect> places;
    float x = room.min.x;
    for (Box* child : children) {
        const float width = widths[places.size()];
        // The slot is exactly as wide as the child with its margins, so the alignment acts only
        // vertically in PlaceIn.
        const Rect slot{{x, room.min.y}, {x + width + child->Margin().Horizontal(), room.max.y}};
        places.push_back(PlaceIn(*child, {width, HeightIn(*child, room.Height(), width)}, slot, Alignment()));
        x = slot.max.x + spacing;
    }
    // After the loop, x is one spacing past the last slot. Two slots of 100 with spacing 10 in 0
    // to 300 end with x = 220, which leaves 90; centred, all move by 45.
    for (Rect& place : places) place = place.Moved({(room.max.x - x + spacing) * Alignment().x, 0});
    return places;
}

float Column::ContentHeight(Boxes children, float width) const {
    float total = Gaps(children.size(), spacing);
    for (Box* child : children) total += child->PreferredHeight(WidthIn(*child, width)) + child->Margin().Vertical();
    return total;
}

Layout::PerChild<Rect> Column::Arrange(Boxes children, const Rect& room) const {
    PerChild<float> widths;
    for (Box* child : children) widths.push_back(WidthIn(*child, room.Width()));
    const auto heights = HeightsInLine(children, room.Height() - Gaps(children.size(), spacing),
                                       std::span(widths.data(), widths.size()));
    PerChild<Rect> places;
    float y = room.max.y;
    for (Box* child : children) {
        const Vec2 size(widths[places.size()], heights[places.size()]);
        const Rect slot{{room.min.x, y - size.y - child->Margin().Vertical()}, {room.max.x, y}};
        places.push_back(PlaceIn(*child, size, slot, Alignment()));
        y = slot.min.y - spacing;
    }
    // What is left lies below the last slot, so the move is downwards: none for the top, all of it
    // for the bottom.
    for (Rect& place : places) place = place.Moved({0, (room.min.y - y - spacing) * (1 - Alignment().y)});
    return places;
}

Grid::Cells Grid::CellsFor(Boxes children, float width) const {
    constexpr float ROUNDING = 0.01f;
    Cells cells{columns, cell};
    if (columns <= 0) {
        // At least 1, so that empty children without spacing cannot cause a division by zero.
        const float step = std::max(1.f, (cell.x > 0 ? cell.x : Layout::ContentWidth(children)) + spacing.x);
        // The last column needs no spacing after it, hence the one added to the width: 320 holds
        // (320 + 10) / 110 = 3 cells of 100. The rounding keeps an exact fit from being cut to one
        // fewer.
        cells.columns = static_cast<int>(Limited((width + spacing.x) / step + ROUNDING, 1, 1e4f));
    }
    if (cell.x <= 0) cells.size.x = std::max(0.f, width - Gaps(cells.columns, spacing.x)) / cells.columns;
    // Must follow the width, at which the children are measured.
    if (cell.y <= 0) cells.size.y = Layout::ContentHeight(children, cells.size.x);
    // Rounds up: 7 children in 3 columns make 3 rows, and none make 0.
    const std::size_t rows = (children.size() + cells.columns - 1) / cells.columns;
    cells.extent = cells.size * Vec2(cells.columns, rows) + Vec2(Gaps(cells.columns, spacing.x), Gaps(rows, spacing.y));
    return cells;
}

float Grid::ContentWidth(Boxes children) const {
    // With no set number of columns, it asks for all children side by side.
    const std::size_t count = columns > 0 ? columns : children.size();
    return count * (cell.x > 0 ? cell.x : Layout::ContentWidth(children)) + Gaps(count, spacing.x);
}

float Grid::ContentHeight(Boxes children, float width) const { return CellsFor(children, width).extent.y; }

Layout::PerChild<Rect> Grid::Arrange(Boxes children, const Rect& room) const {
    const Cells cells = CellsFor(children, room.Width());
    // The bottom left corner of the top left cell: the whole block is aligned, then all but one
    // cell's height is added.
    const Vec2 first =
        room.min + (room.Size() - cells.extent) * Alignment().Fraction() + Vec2(0, cells.extent.y - cells.size.y);
    PerChild<Rect> places;
    for (Box* child : children) {
        const auto [row, column] = std::div(static_cast<int>(places.size()), cells.columns);
        const Vec2 corner = first + Vec2(column, -row) * (cells.size + spacing);
        places.push_back(
            PlaceIn(*child, SizeIn(*child, cells.size), {corner, corner + cells.size}, child->GetAnchor()));
    }
    return places;
}

}  // namespace selvik
