/*
 * Edits UTF-8 text by byte offsets while limits and validators count in UTF-16 units. `caret` and
 * `anchor` span the selection, and both typing and erasing come down to `ReplaceSelection`, which
 * leaves them together behind the new text.
 */
#include "platform/ui/widgets/text_editor.h"

#include <algorithm>

#include "platform/text/unicode.h"

namespace selvik {
namespace {

/// Empty when any of its units is refused.
std::u16string Validate(std::u16string units, int position, const std::vector<TextEditor::Validator>& validators) {
    for (char16_t& unit : units) {
        for (const auto& validator : validators) {
            // Each validator gets the unit as the one before changed it.
            unit = validator(unit, position);
            if (unit == TextEditor::REFUSED) return {};
        }
        ++position;
    }
    return units;
}

}  // namespace

void TextEditor::SetText(std::string value) {
    text = std::move(value);
    caret = anchor = text.size();
}

void TextEditor::MoveTo(std::size_t place, bool selects) {
    const auto boundaries = Unicode::GraphemeBoundaries(text);
    // The last boundary that is not past `place`. This needs 0 to be among the boundaries, even
    // for an empty text.
    caret = *std::prev(std::ranges::upper_bound(boundaries, place));
    if (!selects) anchor = caret;
}

void TextEditor::MoveBy(int direction, bool selects) {
    if (HasSelection() && !selects) return MoveTo(direction < 0 ? SelectionStart() : SelectionEnd(), false);
    // One byte back lies inside the character before, and `MoveTo` goes on to its start: behind a
    // two-byte letter at 1 to 3, caret 3 asks for 2 and lands on 1.
    if (direction < 0) return MoveTo(caret > 0 ? caret - 1 : 0, selects);
    const auto boundaries = Unicode::GraphemeBoundaries(text);
    const auto next = std::ranges::upper_bound(boundaries, caret);
    MoveTo(next == boundaries.end() ? caret : *next, selects);
}

void TextEditor::SelectAll() {
    anchor = 0;
    caret = text.size();
}

void TextEditor::Insert(std::string_view input, const Rules& rules) {
    // The selection is about to go, so its length does not count against the limit.
    const int position = Unicode::Utf16Length(text.substr(0, SelectionStart()));
    const int room = rules.lengthLimit - position - Unicode::Utf16Length(text.substr(SelectionEnd()));
    std::u16string accepted;
    for (char32_t character : Unicode::ToCodePoints(input)) {
        if (character == '\t') character = ' ';
        const bool isLineBreak = character == '\n' && rules.isMultiline;
        if (!isLineBreak && Unicode::CategoryOf(character) == Unicode::Category::Cc) continue;
        const auto units = Validate(Unicode::ToUtf16(Unicode::ToUtf8(std::u32string(1, character))),
                                    position + static_cast<int>(accepted.size()), rules.validators);
        // Stops at the first character that does not fit, so no shorter one from further on slips
        // in behind it.
        if (std::ssize(accepted) + std::ssize(units) > room) break;
        accepted += units;
    }
    if (!accepted.empty()) ReplaceSelection(Unicode::ToUtf8(accepted));
}

void TextEditor::Erase(int direction) {
    // Selects the one character first. At either end of the text the selection stays empty, and
    // nothing is removed.
    if (!HasSelection()) MoveBy(direction, true);
    ReplaceSelection({});
}

void TextEditor::ReplaceSelection(std::string_view replacement) {
    const auto start = SelectionStart();
    text.replace(start, SelectionEnd() - start, replacement);
    caret = anchor = start + replacement.size();
}

}  // namespace selvik
