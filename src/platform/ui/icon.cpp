/*
 * Looks an icon up as soon as its name is set, so that an unknown name fails there and painting
 * needs no search, then draws the glyph in the box or its padding.
 */
#include "platform/ui/icon.h"

#include "platform/text/glyphs.h"
#include "platform/ui/box.h"
#include "platform/ui/painter.h"

namespace selvik {

IconName::IconName(std::string name) : name(std::move(name)) {
    if (this->name.empty()) return;
    glyph = FindIcon(this->name);
    if (!glyph) throw std::invalid_argument("the icon font has no \"" + this->name + "\"; docs/ui.md tells its names");
}

void FieldCodec<IconName>::Read(IconName& value, const DataNode& node, const ReadContext&) {
    try {
        value = node.Text();
    } catch (const std::invalid_argument& error) {
        node.Fail(error.what());
    }
}

void Icon::Paint(Painter& painter, const Box& box) {
    const Rect inner = box.InnerRect();
    // Halfway between padding and edge: with the box starting at 0 and its inside at 40, a
    // fraction of 0 centres the icon at 20.
    const Rect midway{(inner.min + box.LocalRect().min) / 2.f, (inner.max + box.LocalRect().max) / 2.f};
    const Vec2 center = side ? midway.At(side->Fraction()) : inner.Center();
    if (name.glyph) painter.Write({&*name.glyph, 1}, center, GetColor(), size / ICON_SIZE);
}

}  // namespace selvik
