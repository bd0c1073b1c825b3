/*
 * Checks text entry in two layers: the editor, which holds text, caret and selection and applies
 * the rules for input, and the field, which adds focus, keyboard, clipboard and drawing. The
 * editor tests call it directly. The field tests tap and type through the driver on four fields in
 * a column, one of them disabled, one a password and one with several lines. They compare the
 * text, the streams and whether the keyboard is still in use.
 */
#include "platform/ui/widgets/text_field.h"

#include "platform/render/display.h"
#include "platform/ui/box.h"
#include "platform/ui/group.h"
#include "support/canvas_from_yaml.h"
#include "support/driver.h"
#include "support/log_capture.h"
#include "support/stream_record.h"

namespace selvik {
namespace {

// Limits count UTF-16 units, so an emoji takes two. One that does not fit ends the input, and う
// after it is not taken either. With one line, line breaks are dropped and a tab becomes a space;
// with several, \r\n becomes one \n. Validators run in the order given, each on the result of the
// one before: 'a' turned into 'b' is refused if noB comes after, and stays if it came first.
TEST(TextEditor, LetsInOnlyWhatTheRulesAllow) {
    // The mask matches both halves of a surrogate pair, D800 to DFFF.
    const auto noSurrogates = [](char16_t unit, int) { return (unit & 0xF800) == 0xD800 ? TextEditor::REFUSED : unit; };
    // Refuses by position: the second emoji would take places 2 and 3, and as 3 is refused it goes
    // as a whole. That leaves place 2 for the x.
    const auto firstThree = [](char16_t unit, int position) { return position < 3 ? unit : TextEditor::REFUSED; };
    const auto aToB = [](char16_t unit, int) { return unit == 'a' ? u'b' : unit; };
    const auto noB = [](char16_t unit, int) { return unit == 'b' ? TextEditor::REFUSED : unit; };
    const struct {
        TextEditor::Rules rules;
        const char* input;
        const char* result;
    } cases[] = {
        {{3}, "あいうえ", "あいう"},
        {{3}, "あい😀う", "あい"},
        {{9}, "a\r\nb\tc\x1b", "ab c"},
        {{9, true}, "a\r\nb", "a\nb"},
        {{9}, "a\xff", "a\uFFFD"},
        {{9, false, {noSurrogates}}, "あ😀い", "あい"},
        {{9, false, {firstThree}}, "😀😀x", "😀x"},
        {{9, false, {aToB, noB}}, "abc", "c"},
        {{9, false, {noB, aToB}}, "abc", "bc"},
    };
    for (const auto& [rules, input, result] : cases) {
        TextEditor editor;
        editor.Insert(input, rules);
        EXPECT_EQ(editor.Text(), result) << input;
    }
}

TEST(TextEditor, MovesAndErasesByWholeCharacters) {
    TextEditor editor;
    editor.SetText("a👨‍👩‍👧か\u3099z");
    // Steps back over z, so that the erasing takes か together with its combining mark. The family,
    // three emoji joined into one, is then selected in a single step.
    editor.MoveBy(-1, false);
    editor.Erase(-1);
    editor.MoveBy(-1, true);
    EXPECT_EQ(editor.SelectedText(), "👨‍👩‍👧");
    // The selection makes room for what replaces it.
    editor.Insert("xyz", {4});
    // Without the selection "az" is left, so the limit of 4 has room for two more characters, x
    // and y, before the z.
    EXPECT_EQ(editor.Text(), "axyz");
    editor.Erase(1);
    // The first call took the z. At the end of the text there is nothing to erase, and the second
    // must do no harm.
    editor.Erase(1);
    EXPECT_EQ(editor.Text(), "axy");
}

struct TextFields : testing::Test {
    TextField& Field(const char* name) { return *root.Find(name)->GetComponent<TextField>(); }
    // The path follows the structure of the templates, so renaming a part there breaks it here.
    Label& TextOf(const char* name) {
        return *root.Find(name)->Find("FieldFrame/FieldView/FieldText")->GetComponent<Label>();
    }

    Driver driver{"text-field"};
    SceneObject& root = CanvasFromYaml(R"(
Column: {}
children:
  - {template: UI/Pieces/PlainTextField, name: Name, TextField: {placeholder: 名前}}
  - {template: UI/Pieces/PlainTextField, name: Locked, TextField: {interactable: false}}
  - {template: UI/Pieces/PlainTextField, name: Secret, TextField: {password: true}}
  - {template: UI/Pieces/TextArea, name: Note})");
    TextField& name = Field("Name");
};

TEST_F(TextFields, EditsAtTheCaretAndSubmitsWithEnter) {
    const StreamRecord values(name.Values());
    const StreamRecord ends(name.EditEnds());
    const StreamRecord submits(name.Submits());
    driver.Tap("名前");
    driver.Type("ac");
    EXPECT_FALSE(driver.Sees("名前"));
    // Puts the caret between a and c by tapping there; the label gives the point in its own
    // coordinates.
    driver.TapAt(TextOf("Name").GetBox().LocalToScreen(TextOf("Name").CaretAt(1).Center()));
    driver.Type("b");
    // The flag extends the selection, so "ab" is selected and then cut, which leaves "c". Pasting
    // at the end gives "cab" as a single change.
    driver.PressKey(Key::Home, true);
    driver.PressKey(Key::Cut);
    driver.PressKey(Key::End);
    driver.PressKey(Key::Paste);
    driver.PressKey(Key::Enter);
    EXPECT_EQ(values.text, "a ac abc c cab");
    EXPECT_EQ(ends.text, "cab");
    EXPECT_EQ(submits.text, "cab");
    EXPECT_FALSE(Input::IsEnteringText());
}

TEST_F(TextFields, KeysThatComeWithTheTapOnAnEmptyFieldAreTyped) {
    // The keys arrive together with the tap, before the field has had a frame to start editing,
    // and must not be lost.
    driver.TapAndType("名前", "newfan");
    EXPECT_EQ(name.Text(), "newfan");
    driver.TapAndType("Secret", "pw");
    EXPECT_EQ(Field("Secret").Text(), "pw");
    EXPECT_EQ(name.Text(), "newfan");
}

TEST_F(TextFields, ACompositionCountsOnlyOnceItIsCommitted) {
    driver.Tap("Name");
    driver.Compose("かんじ");
    // This Enter belongs to the composition, so it neither submits nor ends the editing. The
    // characters are shown but are not yet part of the text.
    driver.PressKey(Key::Enter);
    EXPECT_TRUE(driver.Sees("かんじ"));
    EXPECT_EQ(name.Text(), "");
    driver.Type("漢字");
    driver.Compose("です");
    // A tap elsewhere commits what is being composed before the editing ends.
    driver.TapAt({250, 10});
    EXPECT_EQ(name.Text(), "漢字です");
    EXPECT_FALSE(name.IsEditing());
}

TEST_F(TextFields, TheKeyboardIsHeldBackWhereverTouchesAre) {
    const StreamRecord submits(name.Submits());
    const auto typeAndSubmit = [&](std::string_view typed) {
        driver.Type(typed);
        driver.PressKey(Key::Enter);
    };
    driver.Tap("Name");
    // Keys typed while input is off are dropped, not kept for later, and so is the Enter. The
    // field goes on editing, as "c" needs no new tap.
    UiInput::SetEnabled(false);
    typeAndSubmit("a");
    UiInput::SetEnabled(true);
    auto& group = root.GetOrAddComponent<UiGroup>();
    group.SetInteractable(false);
    typeAndSubmit("b");
    group.SetInteractable(true);
    typeAndSubmit("c");
    EXPECT_EQ(submits.text, "c");
}

TEST_F(TextFields, AValidatorWorksUntilItIsRemoved) {
    const auto validator = name.AddValidator([](char16_t, int) { return TextEditor::REFUSED; });
    // Text set by code does not pass the validator; only the typed "b" is refused.
    name.SetText("a");
    name.BeginEditing();
    driver.Type("b");
    validator.Dispose();
    driver.Type("c");
    EXPECT_EQ(name.Text(), "ac");
}

TEST_F(TextFields, TabPassesADisabledFieldAndAPasswordIsNeitherShownNorCopied) {
    driver.Tap("Name");
    // Skips Locked, which lies between Name and Secret.
    driver.PressKey(Key::Tab);
    driver.Type("あ😀b");
    EXPECT_TRUE(driver.Sees("•••"));
    Input::SetClipboardText("before");
    driver.PressKey(Key::SelectAll);
    driver.PressKey(Key::Copy);
    EXPECT_EQ(Input::ClipboardText(), "before");
    // The label shows dots of three bytes each, so the offset behind the second is 6, whatever the
    // bytes of the password itself. Backspace there must remove both halves of the emoji.
    driver.TapAt(TextOf("Secret").GetBox().LocalToScreen(TextOf("Secret").CaretAt(std::string("••").size()).Center()));
    driver.PressKey(Key::Backspace);
    EXPECT_EQ(Field("Secret").Text(), "あb");
    driver.PressKey(Key::Tab, true);
    EXPECT_TRUE(name.IsEditing());
    EXPECT_FALSE(Field("Secret").IsEditing());
}

TEST_F(TextFields, KeepsTheCaretInViewOfALongText) {
    for (const char* field : {"Name", "Note"}) {
        Label& label = TextOf(field);
        const auto isInView = [&](std::size_t place) {
            const Rect view = label.Owner().Parent()->GetComponent<Box>()->ScreenRect();
            // Grown by one unit, so that a caret right at the edge counts as in view.
            return view.Grown(1).Contains(label.GetBox().LocalToScreen(label.CaretAt(place).Center()));
        };
        driver.Tap(field);
        driver.Type(std::string(100, 'w'));
        EXPECT_TRUE(isInView(100)) << field;
        EXPECT_FALSE(isInView(0)) << field;
        // More steps than needed. In a field with one line, Up goes to the start of the text.
        for (int line = 0; line < 20; ++line) driver.PressKey(Key::Up);
        EXPECT_TRUE(isInView(0)) << field;
    }
}

TEST_F(TextFields, SeveralLinesTakeEnterAndTheArrows) {
    driver.Tap("Note");
    driver.Type("あい");
    driver.PressKey(Key::Enter);
    driver.Type("う");
    // The caret keeps its column: it stood behind one character and lands between あ and い. End and
    // Home then act on the current line alone, so "2" ends the first and "3" begins the second.
    driver.PressKey(Key::Up);
    driver.Type("1");
    driver.PressKey(Key::End);
    driver.Type("2");
    driver.PressKey(Key::Down);
    driver.PressKey(Key::Home);
    driver.Type("3");
    EXPECT_EQ(Field("Note").Text(), "あ1い2\n3う");
}

TEST_F(TextFields, OnlyTheBlinkingCaretIsDrawnAndTheKeyboardIsAlwaysGivenBack) {
    const LogCapture log;
    const auto framesInASecond = [] {
        // Lets the drawing caused by the last change end, so that only what keeps repeating is
        // counted.
        StepSeconds(0.2);
        const auto before = Display::DrawnFrameCount();
        StepSeconds(1);
        return Display::DrawnFrameCount() - before;
    };
    Display::SetDrawsFrames(true);
    name.BeginEditing();
    // The caret goes off once and on once in a second, and nothing else may cause a frame to be
    // drawn.
    EXPECT_EQ(framesInASecond(), 2);
    // Disabling a field in mid-edit has to end the editing, stop the blinking and give back the
    // keyboard.
    name.SetInteractable(false);
    EXPECT_FALSE(Input::IsEnteringText());
    EXPECT_EQ(framesInASecond(), 0);

    driver.Tap("Note");
    // Destroyed while Note is being edited. The keyboard must be free after the next frame, with
    // nothing logged on the way.
    root.Destroy();
    StepFrames();
    EXPECT_FALSE(Input::IsEnteringText());
    EXPECT_EQ(log.Lines(), std::vector<std::string>());
}

}  // namespace
}  // namespace selvik
