/*
 * Three independent helpers for interface text: one formats a number whenever it is read and
 * leaves the stored text alone, one overwrites its label with a shorter text, and one filters
 * input.
 */
#include "core/widgets/texts.h"

#include <charconv>

#include <fmt/format.h>

#include "platform/scene/scene_object.h"
#include "platform/text/unicode.h"
#include "platform/ui/box.h"
#include "platform/ui/widgets/text_field.h"

namespace selvik {

std::string CommaNumberText::Text() const {
    const std::string& stored = StoredText();
    const char* end = stored.data() + stored.size();
    std::int64_t number = 0;
    const auto [stop, error] = std::from_chars(stored.data(), end, number);
    // Input such as "12a", or a number too large for 64 bits, counts as plain text.
    if (error != std::errc() || stop != end) return stored;
    // Negated as unsigned, because the lowest 64-bit value has no positive counterpart.
    const auto magnitude = number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    return fmt::format("{}{}", number < 0 ? "-" : "", fmt::group_digits(magnitude));
}

void UITextEllipsis::DoEllipsis() {
    auto* label = Owner().GetComponent<Label>();
    if (!label || !IsActiveAndEnabled()) return;
    const Vec2 room = label->GetBox().InnerRect().Size();
    // Text that is too wide for one line still fits if it can wrap within the height.
    const auto overflows = [&] { return room.x < label->PreferredWidth() && room.y < label->PreferredHeight(room.x); };
    // The ellipsis may be wider than the character that made way for it.
    for (int kept = INT_MAX; overflows();) {
        // Falls by at least one in each pass, so the loop ends.
        kept = std::min(kept, label->VisibleCharacterCount()) - 1;
        if (kept < 0) return;
        std::string cut(Unicode::Utf16Prefix(label->Text(), kept));
        if (cut.find(ELLIPSIS) == cut.npos) cut += ELLIPSIS;
        label->SetText(std::move(cut));
    }
}

void ValidationEmojiInputField::OnStart() {
    const auto refuseSurrogates = [](char16_t unit, int) -> char16_t {
        // U+1F600 consists of the units D83D and DE00, and each is refused by itself.
        return unit >= 0xD800 && unit <= 0xDFFF ? TextEditor::REFUSED : unit;
    };
    if (auto* field = Owner().GetComponent<TextField>()) field->AddValidator(refuseSurrogates).AddTo(*this);
}

}  // namespace selvik
