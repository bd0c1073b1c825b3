#pragma once

#include "platform/text/text_layout.h"
#include "platform/ui/graphic.h"
#include "platform/ui/measures.h"

namespace selvik {

/// The font styles that content names for a label, as bits that combine; a label shows bold and italic.
enum class FontStyle : std::uint8_t { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };
SELVIK_ENUM(FontStyle, Normal, Bold, Italic, BoldItalic)

/// Text within the padding of its box. What does not fit runs over, unless it is told to shrink or to end in "…".
class Label : public Graphic {
public:
    /// What is shown. A subclass may make it from `StoredText`.
    virtual std::string Text() const { return text; }
    void SetText(std::string value) { Restyle(text, std::move(value)); }

    float FontSize() const { return size; }
    void SetFontSize(float value) { Restyle(size, value); }
    bool IsBold() const { return bold; }
    void SetBold(bool value) { Restyle(bold, value); }
    bool IsItalic() const { return italic; }
    void SetItalic(bool value) { Restyle(italic, value); }
    FontStyle Style() const;
    void SetStyle(FontStyle value);
    /// A font family; empty for the app's own.
    void SetFont(std::string value) { Restyle(font, std::move(value)); }
    Anchor Alignment() const { return align; }
    void SetAlignment(Anchor value) { Restyle(align, value); }
    void SetWrap(bool value) { Restyle(wrap, value); }
    /// Reads `<size=N>` and `</size>`. Never for text that others wrote.
    void SetMarkup(bool value) { Restyle(markup, value); }
    bool IsMarkup() const { return markup; }

    /// Without wrapping.
    float PreferredWidth() override;
    float PreferredHeight(float atWidth) override;
    bool CanShrink() const override { return wrap || ellipsis || minSize > 0; }
    void Paint(Painter& painter, const Box& box) override;

    /// The characters of the whole text, markup aside, as one line sets them: what a share of the preferred width
    /// goes by.
    int CharacterCount();

    // The rest go by the box as it was last laid out, and are in its local space. Offsets count bytes.
    float PreferredHeight();
    /// The UTF-16 units in the lines that fit into the box.
    int VisibleCharacterCount();
    int LineCount();
    /// As high as the line, with no width.
    Rect CaretAt(std::size_t offset);
    /// The caret position nearest to a point.
    std::size_t OffsetAt(Vec2 point);
    /// What a selection covers, line by line.
    std::vector<Rect> RangeRects(std::size_t from, std::size_t to);

    /// As it was set, before a subclass makes what is shown of it; and with no copy.
    const std::string& StoredText() const { return text; }

private:
    using SharedLayout = std::shared_ptr<const TextLayout>;

    template <class T>
    void Restyle(T& field, std::type_identity_t<T> value) {
        if (ChangeLayout(field, std::move(value))) natural = wrapped = shown = nullptr;
    }

    SharedLayout Typeset(float fontSize, TextLimits limits) const;
    const SharedLayout& Natural();
    const SharedLayout& Wrapped(float width);
    SharedLayout FitInto(Vec2 room);
    const TextLayout& Shown(const Box& box);
    /// Where the top left corner of the shown text is.
    Vec2 Origin(const Box& box);

    std::string text;
    float size = 48;
    bool bold = false;
    bool italic = false;
    std::string font;
    float lineHeight = 1.4f;
    Anchor align = Anchor::Left;
    bool wrap = true;
    bool ellipsis = false;
    /// Ends in "…" after that many lines; 0 is no limit.
    int maxLines = 0;
    /// It shrinks to fit, down to this size; 0 keeps its size.
    float minSize = 0;
    bool markup = false;

    SharedLayout natural;
    SharedLayout wrapped;
    float wrappedWidth = 0;
    SharedLayout shown;
    Vec2 shownRoom{0};

    SELVIK_FIELDS(Label, Graphic, text, size, bold, italic, font, lineHeight, align, wrap, ellipsis, maxLines, minSize,
                  markup)
};

}  // namespace selvik
