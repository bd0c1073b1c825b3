#pragma once

#include <functional>
#include <string>
#include <vector>

namespace selvik {

/// The text of a field with its caret and selection, apart from how it is shown. Places are byte offsets.
class TextEditor {
public:
    /// Sees each typed or pasted UTF-16 unit with the place, in units, that it would get. Gives the unit to put there,
    /// or `REFUSED`. Half of a surrogate pair takes the other half with it.
    using Validator = std::function<char16_t(char16_t unit, int position)>;
    static constexpr char16_t REFUSED = 0;

    struct Rules {
        /// In UTF-16 units.
        int lengthLimit = 0;
        bool isMultiline = false;
        /// Each sees what the one before let through.
        std::vector<Validator> validators;
    };

    const std::string& Text() const { return text; }
    /// Puts the caret at the end.
    void SetText(std::string value);

    std::size_t Caret() const { return caret; }
    std::size_t SelectionStart() const { return std::min(caret, anchor); }
    std::size_t SelectionEnd() const { return std::max(caret, anchor); }
    bool HasSelection() const { return caret != anchor; }
    std::string SelectedText() const { return text.substr(SelectionStart(), SelectionEnd() - SelectionStart()); }

    /// Goes to the start of the character that `place` is in.
    void MoveTo(std::size_t place, bool selects);
    /// One character back (-1) or on (1).
    void MoveBy(int direction, bool selects);
    void SelectAll();

    /// Replaces the selection with as much of `input` as the rules let in. When that is nothing, nothing changes.
    void Insert(std::string_view input, const Rules& rules);
    /// Removes the selection, or else the character before (-1) or after (1) the caret.
    void Erase(int direction);

private:
    void ReplaceSelection(std::string_view replacement);

    std::string text;
    std::size_t caret = 0;
    /// The other end of the selection.
    std::size_t anchor = 0;
};

}  // namespace selvik
