#pragma once

#include "platform/text/text_layout.h"
#include "platform/ui/graphic.h"
#include "platform/ui/measures.h"

namespace selvik {

/// An icon of the icon font by its name, or none for an empty name.
struct IconName {
    IconName() = default;
    /// Throws `std::invalid_argument` when the font has no such icon.
    IconName(std::string name);
    IconName(const char* name) : IconName(std::string(name)) {}

    bool operator==(const IconName& other) const { return name == other.name; }

    std::string name;
    std::optional<Glyph> glyph;
};

template <>
struct FieldCodec<IconName> {
    static void Read(IconName& value, const DataNode& node, const ReadContext&);
};

/// An icon in the middle of its box.
class Icon final : public Graphic {
public:
    const std::string& Name() const { return name.name; }
    void SetName(IconName value) { ChangeLook(name, std::move(value)); }

    void Paint(Painter& painter, const Box& box) override;
    float PreferredWidth() override { return side ? 0 : size; }
    float PreferredHeight(float) override { return PreferredWidth(); }

private:
    IconName name;
    float size = 72;
    /// Puts it into the padding on that side instead, next to a label of the same object.
    std::optional<Anchor> side;

    SELVIK_FIELDS(Icon, Graphic, name, size, side)
};

}  // namespace selvik
