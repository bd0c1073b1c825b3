#pragma once

#include <map>

#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/streams/subject.h"
#include "platform/ui/label.h"
#include "platform/ui/widgets/control.h"
#include "platform/ui/widgets/text_editor.h"

namespace selvik {

/// Text that the user edits. A tap or Tab begins an edit; Enter, Escape or a press elsewhere ends it.
class TextField : public Control, public IDragHandler, public ITextReceiver, public ILayoutListener {
public:
    /// Without what the input method has not committed yet.
    const std::string& Text() const { return text.Get(); }
    /// Cut to the length limit, but not validated.
    void SetText(std::string_view value);
    void SetPlaceholder(std::string value);
    void SetInteractable(bool value) override;
    /// It runs after those that were added before, until the subscription is disposed.
    Subscription AddValidator(TextEditor::Validator validator);

    bool IsEditing() const { return isEditing; }
    void BeginEditing();
    void EndEditing();

    /// The text now, and after every change.
    Observable<std::string> Values() const { return text; }
    Observable<> EditBegins() const { return editBegins; }
    Observable<std::string> EditEnds() const { return editEnds; }
    /// After Enter has ended an edit. In a field of several lines that takes Control too.
    Observable<std::string> Submits() const { return submits; }

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnClick(const PointerEvent& event) override;
    bool WantsDrag(const PointerEvent& event) const override;
    void OnDragBegin(const PointerEvent& event) override { PutCaretAt(event.pressPosition, false); }
    void OnDrag(const PointerEvent& event) override { PutCaretAt(event.position, true); }
    void OnText(std::string_view typed) override;
    void OnComposition(std::string_view unfinished, std::size_t caret) override;
    void OnKey(const KeyPress& press) override;
    void OnKeyboardLost() override { EndEditing(); }
    void OnLaidOut() override;

    /// What keeps touches from the field keeps the keyboard from it too, even in the middle of an edit.
    bool TakesKeys() const;
    void Insert(std::string_view typed);
    void PutCaretAt(Vec2 onScreen, bool selects);
    void MoveCaret(const KeyPress& press);
    void EditNeighbour(int direction);
    void DropComposition();
    /// Shows the editor's state and tells of a new text.
    void Publish();
    void KeepInView(const Rect& caret);
    Routine Blink();

    // Between the editor's text and the label's.
    std::string Masked(std::string_view part) const;
    std::size_t ShownPlace(std::size_t place) const;
    std::size_t PlaceAt(Vec2 inLabel) const;

    ObservableValue<std::string> text;
    std::string placeholder;
    bool password = false;
    bool multiline = false;
    /// In UTF-16 units.
    int lengthLimit = 2000;
    /// It fills a parent that clips, and is moved to keep the caret in view.
    Ref<Label> label;
    Ref<Label> placeholderLabel;
    /// Active during an edit.
    Ref<SceneObject> focusRing;
    Color caretColor;

    TextEditor editor;
    std::map<int, TextEditor::Validator> validators;
    int validatorsAdded = 0;
    std::string composition;
    std::size_t compositionCaret = 0;
    bool isEditing = false;
    double lastClickTime = -1;
    Subscription pressesElsewhere;
    RoutineHandle blink;
    Subject<> editBegins;
    Subject<std::string> editEnds;
    Subject<std::string> submits;

    SELVIK_FIELDS(TextField, Control, text, placeholder, password, multiline, lengthLimit, label, placeholderLabel,
                  focusRing, caretColor)
};

}  // namespace selvik
