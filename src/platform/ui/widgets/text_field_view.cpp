/*
 * Shows the editor's state in two stages. `Publish` sets the label's text at once, but where the
 * caret and the selection go is known only after the layout, so `OnLaidOut` measures them on the
 * label, scrolls it and hands them to `TextMarks`. For a password the label holds dots, and
 * `ShownPlace` and `PlaceAt` convert between its offsets and the editor's.
 */
#include "platform/text/unicode.h"
#include "platform/ui/box.h"
#include "platform/ui/painter.h"
#include "platform/ui/widgets/text_field.h"

namespace selvik {
namespace {

constexpr std::string_view MASK = "•";
constexpr float CARET_WIDTH = 5;
constexpr float UNDERLINE_WIDTH = 4;
constexpr float SELECTION_ALPHA = 0.35f;
constexpr double BLINK_SECONDS = 0.53;

/// The caret, the selection and the line under a composition, over the label of the same object.
class TextMarks final : public Graphic {
public:
    struct Places {
        bool operator==(const Places&) const = default;

        std::vector<Rect> selection;
        std::vector<Rect> composition;
        Rect caret;
    };

    void SetPlaces(Places value) { ChangeLook(places, std::move(value)); }
    void SetCaretLit(bool value) { ChangeLook(isCaretLit, value); }

    void Paint(Painter& painter, const Box&) override {
        for (const Rect& line : places.selection) painter.Fill({line, GetColor().WithAlpha(SELECTION_ALPHA)});
        for (const Rect& line : places.composition)
            painter.Fill({{line.min, {line.max.x, line.min.y + UNDERLINE_WIDTH}}, GetColor()});
        if (isCaretLit) painter.Fill({places.caret, GetColor()});
    }

private:
    Places places;
    bool isCaretLit = false;
};

TextMarks& MarksOn(const Label& label) { return label.Owner().GetOrAddComponent<TextMarks>(); }

}  // namespace

std::string TextField::Masked(std::string_view part) const {
    if (!password) return std::string(part);
    std::string dots;
    // One dot for each character as the user sees it, however many bytes it has.
    for (int left = Unicode::GraphemeCount(part); left > 0; --left) dots += MASK;
    return dots;
}

std::size_t TextField::ShownPlace(std::size_t place) const { return Masked(editor.Text().substr(0, place)).size(); }

std::size_t TextField::PlaceAt(Vec2 inLabel) const {
    const auto shown = label->OffsetAt(inLabel);
    if (!password) return shown;
    const auto boundaries = Unicode::GraphemeBoundaries(editor.Text());
    // A dot takes 3 bytes. In "añb", with boundaries 0, 1, 3 and 4, offset 6 in the label is two
    // dots along and gives place 3. The cap is for dots of a composition, which the editor does
    // not have yet.
    return boundaries[std::min(shown / MASK.size(), boundaries.size() - 1)];
}

void TextField::Publish() {
    std::string shown = editor.Text();
    // The composition stands in for the selection on the screen only; the editor still holds the
    // selected text.
    if (!composition.empty()) shown.replace(editor.SelectionStart(), editor.SelectedText().size(), composition);
    label->SetText(Masked(shown));
    if (placeholderLabel) {
        placeholderLabel->SetText(placeholder);
        placeholderLabel->SetAlpha(shown.empty() ? 1 : 0);
    }
    if (focusRing) focusRing->SetActive(isEditing);
    // Started afresh with each change, so the caret is lit while the user types.
    blink.Stop();
    if (isEditing) blink = StartRoutine(Blink());
    // The marks are placed once the label has been laid out.
    NoteLayoutChange();
    // Comes last, so that a listener that sets another text in response has its own text shown in
    // the end.
    text.Set(editor.Text());
}

Routine TextField::Blink() {
    for (bool isLit = true;; isLit = !isLit) {
        MarksOn(*label).SetCaretLit(isLit);
        co_await Seconds(BLINK_SECONDS);
    }
}

void TextField::OnLaidOut() {
    TextMarks::Places places;
    if (isEditing) {
        const auto start = ShownPlace(editor.SelectionStart());
        const bool isComposing = !composition.empty();
        Rect caret = label->CaretAt(isComposing ? start + Masked(composition.substr(0, compositionCaret)).size()
                                                : ShownPlace(editor.Caret()));
        // Widened before `KeepInView`, which would otherwise leave the caret cut off at the right
        // edge.
        caret.max.x += CARET_WIDTH;
        if (isComposing) {
            places.composition = label->RangeRects(start, start + Masked(composition).size());
        } else if (editor.HasSelection()) {
            places.selection = label->RangeRects(start, ShownPlace(editor.SelectionEnd()));
        }
        // A selection hides the caret, but the view still follows it.
        if (places.selection.empty()) places.caret = caret;
        KeepInView(caret);
        const Box& box = label->GetBox();
        Input::SetCaretArea({box.LocalToScreen(caret.min), box.LocalToScreen(caret.max)});
    } else {
        label->GetBox().SetOffset({0, 0});
    }
    MarksOn(*label).SetColor(caretColor);
    MarksOn(*label).SetPlaces(std::move(places));
}

void TextField::KeepInView(const Rect& caret) {
    Box& box = label->GetBox();
    const Rect view = box.InnerRect();
    Vec2 offset = box.Offset();
    // After an erasure, text that had gone off the start comes back to fill the room.
    if (multiline) {
        // The offset grows as the text moves up. It may be no more than what the text has over the
        // view's height.
        offset.y = std::min(offset.y, std::max(0.f, label->PreferredHeight() - view.Height()));
        offset.y = std::min(std::max(offset.y, view.min.y - caret.min.y), view.max.y - caret.max.y);
    } else {
        // With a view of 400, a text of 600 can go to -205, which leaves room for the caret behind
        // it. Cut to 300, it returns to 0.
        offset.x = std::max(offset.x, std::min(0.f, view.Width() - label->PreferredWidth() - CARET_WIDTH));
        // Moves just as far as the caret needs: in a view from 0 to 400, a caret from 500 to 505
        // gives -105. If both edges cannot fit, the left one wins.
        offset.x = std::max(std::min(offset.x, view.max.x - caret.max.x), view.min.x - caret.min.x);
    }
    box.SetOffset(offset);
}

}  // namespace selvik
