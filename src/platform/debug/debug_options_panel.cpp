/*
 * Builds the developer's options panel out of templates and ties each row to its entry. A listener
 * in the frame loop opens or closes it on the debug key. Opening makes a card for each page, with
 * headings and rows, and fills the rows from the entries' readers; changes go back through
 * `DebugOptions::Edit`. No flag records that the panel is up: it is looked up each time, so the
 * found component is the only state. Subscriptions are tied to the panel or to a row and end with
 * it.
 */
#include "platform/debug/debug_options_panel.h"

#include "platform/device/settings.h"
#include "platform/input/input.h"
#include "platform/scene/frame.h"
#include "platform/scene/search.h"
#include "platform/scene/template.h"
#include "platform/ui/label.h"
#include "platform/ui/widgets/text_field.h"
#include "platform/ui/widgets/toggle.h"

namespace selvik {
namespace {

// Throws when the piece is not among the built-in assets, so callers get a reference that needs no
// check.
SceneObject& Add(const char* piece, SceneObject& parent) {
    const auto original = AssetStore::BuiltIn().Load<Template>(piece);
    if (!original) throw MissingObjectError(typeid(Template*));
    return original->Instantiate(&parent);
}

const char* PieceFor(const DebugOption& entry) {
    switch (entry.kind) {
        case DebugOption::Kind::Flag:
            return "Debug/FlagEntry";
        case DebugOption::Kind::Action:
            return "Debug/ActionEntry";
        case DebugOption::Kind::Number:
            return "Debug/NumberEntry";
        case DebugOption::Kind::Text:
            break;
    }
    // Only a text entry has a masked form; `secret` on another kind changes nothing here.
    return entry.secret ? "Debug/SecretEntry" : "Debug/TextEntry";
}

}  // namespace

void DebugOptionsPanel::Show() {
    // Keeps a second call from putting another panel on top of the first.
    if (IsVisible()) return;
    const auto original = AssetStore::BuiltIn().Load<Template>(TEMPLATE);
    if (!original) throw MissingObjectError(typeid(DebugOptionsPanel*));
    auto& panel = *original->Instantiate().GetComponent<DebugOptionsPanel>();
    panel.Owner().MakePersistent();
    panel.closeButton->Clicks().Subscribe([] { Hide(); }).AddTo(panel);
    panel.Fill();
}

void DebugOptionsPanel::Hide() {
    if (auto* panel = FindComponent<DebugOptionsPanel>()) panel->Owner().Destroy();
}

bool DebugOptionsPanel::IsVisible() {
    const auto* panel = FindComponent<DebugOptionsPanel>();
    // A panel that is already on its way out counts as hidden, so Show can make a new one right
    // after Hide.
    return panel && !panel->IsBeingDestroyed();
}

void DebugOptionsPanel::ListenForKey() {
    // For the whole process, like the frame loop that calls it.
    static const auto* const listening = new Subscription(Frame::On(Frame::Phase::Messages, [] {
        // The setting is looked at on each press and not when the listener is made. While it is
        // off, the key does not close an open panel either.
        if (!Input::WasDebugKeyPressed() || !Settings::Current().debugOptions) return;
        IsVisible() ? Hide() : Show();
    }));
    (void)listening;
}

void DebugOptionsPanel::OnUpdate() {
    // During text entry a back press does not close the panel, so leaving a field does not take
    // the whole panel away.
    if (Input::WasBackPressed() && !Input::IsEnteringText()) Hide();
}

void DebugOptionsPanel::Fill() {
    for (const auto& page : DebugOptions::Pages()) {
        auto& card = Add("Debug/Page", *content);
        card.Find("Title")->GetComponent<Label>()->SetText(page.title);
        // Null until the first entry, which therefore gets a heading whatever its category is.
        const std::string* category = nullptr;
        for (const auto& entry : page.entries) {
            // Only neighbours are compared: the categories A, A, B, A give the headings A, B, A. A
            // page has to list the entries of a category together to get one heading for them.
            if (!category || *category != entry.category) {
                category = &entry.category;
                Add("Debug/Category", card).GetComponent<Label>()->SetText(entry.category);
            }
            AddEntry(card, entry);
        }
    }
}

void DebugOptionsPanel::AddEntry(SceneObject& page, const DebugOption& entry) {
    auto& row = Add(PieceFor(entry), page);
    row.GetComponent<Label>()->SetText(entry.name);
    // The entry lives as long as the page list, which outlives every panel.
    const auto* option = &entry;
    switch (entry.kind) {
        case DebugOption::Kind::Action:
            row.GetComponent<Button>()->Clicks().Subscribe([option] { DebugOptions::Edit(*option, ""); }).AddTo(row);
            return;
        case DebugOption::Kind::Flag: {
            auto& toggle = *row.GetComponent<Toggle>();
            toggle.SetOn(entry.read() == "true");
            toggle.Values()
                .Subscribe([option](bool isOn) {
                    // An event that only repeats the value which the entry already holds writes
                    // nothing.
                    if ((option->read() == "true") != isOn) DebugOptions::Edit(*option, isOn ? "true" : "false");
                })
                .AddTo(row);
            return;
        }
        case DebugOption::Kind::Number:
        case DebugOption::Kind::Text: {
            // The field is part of the row and the subscription ends with the row, so the handler
            // below can hold it by reference.
            auto& field = *row.GetComponent<TextField>();
            field.SetText(entry.read());
            // The field then shows what the entry holds: the value that stays after a refused edit, or the form
            // that the page kept.
            field.EditEnds()
                .Subscribe([option, &field](const std::string& text) {
                    DebugOptions::Edit(*option, text);
                    // With a number that reads back what was written, "007" turns into 7 here, and
                    // "abc" gives way to the number from before.
                    field.SetText(option->read());
                })
                .AddTo(row);
            return;
        }
    }
}

}  // namespace selvik
