#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/math/rect.h"

namespace selvik {

/// One shape of one font, with its origin on the baseline.
struct Glyph {
    std::uint32_t font = 0;
    std::uint32_t index = 0;
    Vec2 position{0};
    /// An emoji, which keeps its own colours.
    bool hasColor = false;
};

struct TextStyle {
    float size = 48;
    bool bold = false;
    bool italic = false;
    /// A font family; empty for the app's own.
    std::string font;
    /// In multiples of the size.
    float lineHeight = 1.4f;
    /// Where shorter lines sit: 0 is left, 0.5 the middle and 1 right.
    float alignment = 0;
    /// Reads `<size=N>` and `</size>`.
    bool markup = false;

    bool operator==(const TextStyle&) const = default;
};

struct TextLimits {
    /// Lines wrap at it.
    std::optional<float> width;
    /// With a width: the last of that many lines ends in "…" when there is more. 0 is no limit.
    int lines = 0;

    bool operator==(const TextLimits&) const = default;
};

/// A text set in lines. Positions are from the top left corner of the block with y up, so every y is 0 or less. Offsets
/// count the bytes of `Text`. Main thread only.
class TextLayout {
public:
    TextLayout(std::string_view text, const TextStyle& style, const TextLimits& limits = {});
    ~TextLayout();

    /// The same, shared with those who set the same text alike lately: fans send the same few words over and over,
    /// and setting a text costs more than anything else that a new comment brings.
    static std::shared_ptr<const TextLayout> Shared(std::string_view text, const TextStyle& style,
                                                    const TextLimits& limits = {});

    /// Without markup, and with U+FFFD for whatever was not UTF-8.
    std::string_view Text() const;
    Vec2 Size() const { return size; }
    int LineCount() const;
    /// Whether the limits broke a line or cut the text: if not, it is set as it would be without them.
    bool IsBroken() const;
    std::span<const Glyph> Glyphs() const { return glyphs; }

    /// Where the lines end that lie wholly within that height, or where the ellipsis begins.
    std::size_t VisibleEnd(float height) const;
    /// As high as the line, with no width.
    Rect CaretAt(std::size_t offset) const;
    /// The caret position nearest to a point.
    std::size_t OffsetAt(Vec2 point) const;
    /// What a selection covers, line by line.
    std::vector<Rect> RangeRects(std::size_t from, std::size_t to) const;

private:
    struct Native;

    std::unique_ptr<Native> native;
    Vec2 size{0};
    std::vector<Glyph> glyphs;
};

}  // namespace selvik
