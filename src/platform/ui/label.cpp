#include "platform/ui/label.h"

#include <algorithm>

#include "platform/text/unicode.h"
#include "platform/ui/box.h"
#include "platform/ui/painter.h"

namespace selvik {
namespace {

/// A box that was made to fit its text may come out a hair smaller.
constexpr float ROUNDING = 0.1f;

bool Fits(const TextLayout& layout, Vec2 room) { return glm::all(glm::lessThanEqual(layout.Size(), room + ROUNDING)); }

}  // namespace

Label::SharedLayout Label::Typeset(float fontSize, TextLimits limits) const {
    if (limits.width) *limits.width += ROUNDING;
    return TextLayout::Shared(Text(), TextStyle{fontSize, bold, italic, font, lineHeight, align.x, markup}, limits);
}

const Label::SharedLayout& Label::Natural() {
    if (!natural) natural = Typeset(size, {});
    return natural;
}

const Label::SharedLayout& Label::Wrapped(float width) {
    if (wrapped && std::abs(wrappedWidth - width) < ROUNDING / 2) return wrapped;
    if (wrap && !natural) {
        // Set once at the width rather than first without it to see whether it fits: what nothing broke or cut is
        // the natural layout as well.
        SharedLayout limited = Typeset(size, {width, maxLines});
        if (!limited->IsBroken()) return natural = std::move(limited);
        wrappedWidth = width;
        return wrapped = std::move(limited);
    }
    const bool hasTooManyLines = maxLines > 0 && Natural()->LineCount() > maxLines;
    if (!wrap || (Natural()->Size().x <= width + ROUNDING && !hasTooManyLines)) return Natural();
    wrappedWidth = width;
    return wrapped = Typeset(size, {width, maxLines});
}

Label::SharedLayout Label::FitInto(Vec2 room) {
    SharedLayout layout = Wrapped(room.x);
    const auto isTooLarge = [&] { return !Fits(*layout, room) || layout->VisibleEnd(room.y) < layout->Text().size(); };
    float fontSize = size;
    while (minSize > 0 && fontSize > minSize && isTooLarge()) {
        constexpr float STEP = 0.94f;
        fontSize = std::max(minSize, std::floor(fontSize * STEP));
        layout = Typeset(fontSize, wrap ? TextLimits{room.x, maxLines} : TextLimits{});
    }
    if (!ellipsis || Fits(*layout, room)) return layout;
    // A single line that is only too tall would come out the same, and shaping it again costs as much as the first.
    if (layout->LineCount() <= 1 && layout->Size().x <= room.x + ROUNDING) return layout;
    const float lines = wrap ? (room.y + ROUNDING) / std::max(1.f, fontSize * lineHeight) : 1;
    return Typeset(fontSize, {room.x, static_cast<int>(std::clamp(lines, 1.f, maxLines > 0 ? maxLines : 1e4f))});
}

const TextLayout& Label::Shown(const Box& box) {
    const Vec2 room = glm::max(box.InnerRect().Size(), 0.f);
    if (!shown || glm::distance(shownRoom, room) >= ROUNDING / 2) {
        shown = FitInto(room);
        shownRoom = room;
    }
    return *shown;
}

Vec2 Label::Origin(const Box& box) {
    return box.InnerRect().At(align.Fraction()) + Shown(box).Size() * Vec2(-align.x, 1 - align.y);
}

FontStyle Label::Style() const { return static_cast<FontStyle>((bold ? 1 : 0) | (italic ? 2 : 0)); }

void Label::SetStyle(FontStyle value) {
    const auto bits = static_cast<unsigned>(value);
    SetBold((bits & 1) != 0);
    SetItalic((bits & 2) != 0);
}

int Label::CharacterCount() {
    // The laid-out text is valid UTF-8, so every byte that does not continue a sequence starts a character.
    return static_cast<int>(std::ranges::count_if(
        Natural()->Text(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

float Label::PreferredWidth() { return Natural()->Size().x; }

float Label::PreferredHeight(float atWidth) { return Wrapped(atWidth)->Size().y; }

float Label::PreferredHeight() { return PreferredHeight(GetBox().InnerRect().Width()); }

void Label::Paint(Painter& painter, const Box& box) {
    const Vec2 origin = Origin(box);
    const TextLayout& layout = Shown(box);
    if (painter.CanShow(Rect{{0, -layout.Size().y}, {layout.Size().x, 0}}.Moved(origin).Grown(size)))
        painter.Write(layout.Glyphs(), origin, GetColor());
}

int Label::VisibleCharacterCount() {
    const TextLayout& layout = Shown(GetBox());
    return Unicode::Utf16Length(layout.Text().substr(0, layout.VisibleEnd(shownRoom.y)));
}

int Label::LineCount() { return Shown(GetBox()).LineCount(); }

Rect Label::CaretAt(std::size_t offset) {
    const Vec2 origin = Origin(GetBox());
    return Shown(GetBox()).CaretAt(offset).Moved(origin);
}

std::size_t Label::OffsetAt(Vec2 point) {
    const Vec2 origin = Origin(GetBox());
    return Shown(GetBox()).OffsetAt(point - origin);
}

std::vector<Rect> Label::RangeRects(std::size_t from, std::size_t to) {
    auto rects = Shown(GetBox()).RangeRects(from, to);
    for (Rect& rect : rects) rect = rect.Moved(Origin(GetBox()));
    return rects;
}

}  // namespace selvik
