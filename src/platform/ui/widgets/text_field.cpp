/*
 * Turns presses, drags, keys and typed text into changes of a `TextEditor`, which `Publish` then
 * shows and passes on. What an input method has not finished is kept apart in `composition` and
 * enters the editor only through `Insert`, so it has to be settled before the caret can move.
 * `BeginEditing` and `EndEditing` bracket the time in which the field is the receiver of text and
 * watches for presses elsewhere.
 */
#include "platform/ui/widgets/text_field.h"

#include "platform/text/unicode.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets/scroll_view.h"

// What a field does with input. How it looks is in text_field_view.cpp.

namespace selvik {

void TextField::OnCreate() {
    label->SetWrap(multiline);
    SetText(Text());
}

void TextField::OnDisable() {
    Control::OnDisable();
    EndEditing();
}

void TextField::SetText(std::string_view value) {
    auto allowed = Unicode::ToUtf8(Unicode::ToUtf16(Unicode::Utf16Prefix(value, lengthLimit)));
    // Setting the same text again leaves the caret and the selection where they are.
    if (allowed != editor.Text()) editor.SetText(std::move(allowed));
    DropComposition();
    Publish();
}

void TextField::SetPlaceholder(std::string value) {
    placeholder = std::move(value);
    if (placeholderLabel) placeholderLabel->SetText(placeholder);
}

void TextField::SetInteractable(bool value) {
    Control::SetInteractable(value);
    if (!value) EndEditing();
}

Subscription TextField::AddValidator(TextEditor::Validator validator) {
    // Keys only grow and the map is sorted by them, so validators run in the order they were
    // added, whichever are removed in between.
    validators[++validatorsAdded] = std::move(validator);
    return Subscription([field = Ref(this), key = validatorsAdded] {
        if (field) field->validators.erase(key);
    });
}

void TextField::BeginEditing() {
    if (isEditing || !IsInteractable() || !IsActiveAndEnabled()) return;
    isEditing = true;
    Input::BeginTextEntry(this);
    pressesElsewhere = UiInput::OnAnyPress([this](SceneObject* hit) {
                           if (UiInput::PressTarget(hit) != &Owner()) EndEditing();
                       }).AddTo(this);
    Publish();
    editBegins.Emit();
}

void TextField::EndEditing() {
    // Cleared before anything else, so that a call back into here, as from `OnKeyboardLost`, ends
    // at once, and the `Publish` below already shows the field as idle.
    if (!std::exchange(isEditing, false)) return;
    pressesElsewhere.Dispose();
    Input::EndTextEntry(*this);
    // What the user sees in the field is what they mean to send.
    Insert(std::string(composition));
    editEnds.Emit(std::string(Text()));
}

void TextField::DropComposition() {
    if (std::exchange(composition, {}).empty() || !isEditing) return;
    // Only starting afresh makes the input method forget it too.
    Input::EndTextEntry(*this);
    Input::BeginTextEntry(this);
}

void TextField::OnClick(const PointerEvent& event) {
    constexpr double DOUBLE_CLICK_SECONDS = 0.3;
    if (event.isDragging) return;
    const bool isDouble = isEditing && Clock::Time() - lastClickTime < DOUBLE_CLICK_SECONDS;
    const auto caretBefore = editor.Caret();
    lastClickTime = Clock::Time();
    PutCaretAt(event.position, false);
    // A second click selects everything only if it hits the same place in the text; elsewhere it
    // just moves the caret.
    if (!isDouble || editor.Caret() != caretBefore) return;
    editor.SelectAll();
    Publish();
}

bool TextField::WantsDrag(const PointerEvent& event) const {
    // A field of several lines takes drags in any direction during an edit, to select across
    // lines. Otherwise a mostly vertical drag is turned down.
    return (multiline && isEditing) || std::abs(event.delta.x) >= std::abs(event.delta.y);
}

void TextField::PutCaretAt(Vec2 onScreen, bool selects) {
    // The label shows the composition, so a point on it matches the editor's text only once that
    // has been inserted. It is copied first because `DropComposition` empties it.
    if (const std::string unfinished = composition; !unfinished.empty()) {
        DropComposition();
        Insert(unfinished);
    }
    editor.MoveTo(PlaceAt(label->GetBox().ScreenToLocal(onScreen)), selects);
    BeginEditing();
    Publish();
}

bool TextField::TakesKeys() const { return UiInput::Reaches(GetBox().GetCanvas()) && UiInput::IsInteractable(Owner()); }

// Empty input still goes through `Insert`, to clear a composition while leaving the text alone.
void TextField::OnText(std::string_view typed) { Insert(TakesKeys() ? typed : ""); }

void TextField::Insert(std::string_view typed) {
    composition.clear();
    TextEditor::Rules rules{lengthLimit, multiline};
    for (const auto& entry : validators) rules.validators.push_back(entry.second);
    editor.Insert(typed, rules);
    Publish();
}

void TextField::OnComposition(std::string_view unfinished, std::size_t caret) {
    if (!TakesKeys()) return Insert({});
    composition = unfinished;
    compositionCaret = caret;
    Publish();
}

void TextField::OnKey(const KeyPress& press) {
    // These keys are the input method's while it is at work.
    if (!composition.empty()) return;
    // Escape ends the edit even when something covers the field.
    if (press.key != Key::Escape && !TakesKeys()) return;
    switch (press.key) {
        case Key::Escape:
            return EndEditing();
        case Key::Enter:
            if (multiline && !press.control) return Insert("\n");
            EndEditing();
            return submits.Emit(std::string(Text()));
        case Key::Tab:
            return EditNeighbour(press.shift ? -1 : 1);
        case Key::Paste:
            return Insert(Input::ClipboardText());
        case Key::Copy:
        case Key::Cut:
            if (password || !editor.HasSelection()) return;
            Input::SetClipboardText(editor.SelectedText());
            // With a selection the direction does not matter: just the selected text goes.
            if (press.key == Key::Cut) editor.Erase(1);
            break;
        case Key::Backspace:
        case Key::Delete:
            editor.Erase(press.key == Key::Backspace ? -1 : 1);
            break;
        case Key::SelectAll:
            editor.SelectAll();
            break;
        default:
            MoveCaret(press);
    }
    Publish();
}

void TextField::MoveCaret(const KeyPress& press) {
    constexpr float FAR = 1e5f;
    const int direction = press.key == Key::Left || press.key == Key::Up || press.key == Key::Home ? -1 : 1;
    if (press.key == Key::Left || press.key == Key::Right) return editor.MoveBy(direction, press.shift);
    if (!multiline || press.control) return editor.MoveTo(direction < 0 ? 0 : editor.Text().size(), press.shift);
    // Places above, below or at a line's end are found on the screen, as they depend on how the
    // label wraps. From the middle of the caret, Up and Down go one caret height, and Home and End
    // go far out to the side on the same line.
    const Rect caret = label->CaretAt(ShownPlace(editor.Caret()));
    const Vec2 step = press.key == Key::Up || press.key == Key::Down ? Vec2(0, -caret.Height()) : Vec2(FAR, 0);
    editor.MoveTo(PlaceAt(caret.Center() + step * static_cast<float>(direction)), press.shift);
}

void TextField::EditNeighbour(int direction) {
    auto fields = GetBox().GetCanvas()->Owner().GetComponentsInChildren<TextField>();
    // This field stays in the list whatever its state, so it can be found there and the list is
    // never empty.
    std::erase_if(fields, [&](TextField* field) { return field != this && !UiInput::AcceptsPress(field->Owner()); });
    const auto index = std::ranges::find(fields, this) - fields.begin();
    // Adding the size wraps backwards too: of three fields, -1 from index 0 gives 2.
    TextField& next = *fields[(index + direction + std::ssize(fields)) % std::ssize(fields)];
    if (auto* scroll = next.Owner().GetComponentInParent<ScrollView>()) scroll->Reveal(next.GetBox());
    if (!next.multiline) next.editor.SelectAll();
    next.BeginEditing();
    // Needed when the next field is this one again: `BeginEditing` then returns early and would
    // not show the new selection.
    next.Publish();
}

}  // namespace selvik
