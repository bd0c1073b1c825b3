#include "timeline/tracks/captions/ruby_control.h"

#include "platform/scene/scene_object.h"
#include "platform/text/unicode.h"

namespace selvik {

void RubyControl::OnEnable() {
    // The slots are made once, the first time the caption shows.
    if (!dataList.empty() || !rubyText) return;
    dataList.push_back({.textMesh = rubyText});
    for (int i = 1; i < SLOT_COUNT; ++i) {
        auto& copy = rubyText->Owner().Instantiate(&Owner());
        dataList.push_back({.textMesh = copy.GetComponent<Label>()});
    }
}

void RubyControl::SetText(std::string input) {
    if (input == prevString) return;
    for (auto& slot : dataList) {
        slot.txt.clear();
        if (auto* label = slot.textMesh.Get()) label->SetText("");
    }
    rubyIndex = 0;
    // The slots now hold the new text's readings, so a routine still waiting for an earlier text has nothing to add.
    showing.Stop();
    showing = StartRoutine(ShowText(input));
    prevString = std::move(input);
}

Routine RubyControl::ShowText(std::string input) {
    if (auto* base = baseText.Get()) base->SetText(CutRuby(input));
    // By the next frame the label has set the new text in its box.
    co_await NextFrame();
    auto* base = baseText.Get();
    const int count = base ? base->CharacterCount() : 0;
    if (count == 0) co_return;
    const float width = base->PreferredWidth();
    const float height = base->PreferredHeight();
    // Every character is taken to be as wide as the others, so a reading centres on its base characters by their
    // places from the middle of the line.
    const float half = count % 2 == 0 ? 0.5f : 0;
    const int middle = count / 2;
    for (const auto& slot : dataList) {
        auto* label = slot.textMesh.Get();
        if (!label) continue;
        label->SetText(slot.txt);
        const float x = width / count * (half + (slot.num1 + slot.num2) / 2.f - static_cast<float>(middle));
        label->GetTransform().SetLocalPosition({x, height * 0.8f, 0});
    }
}

std::string RubyControl::CutRuby(std::string_view txt1) {
    // By character, since the captions are Japanese and one character takes several bytes.
    auto text = Unicode::ToCodePoints(txt1);
    while (true) {
        const auto open = text.find(U'[');
        const auto colon = text.find(U':');
        const auto close = text.find(U']');
        if (open == std::u32string::npos || colon == std::u32string::npos || close == std::u32string::npos) break;
        if (!(open < colon && colon < close)) break;
        if (rubyIndex < static_cast<int>(dataList.size())) {
            auto& slot = dataList[rubyIndex++];
            slot.num1 = static_cast<int>(open);
            slot.num2 = static_cast<int>(colon) - 2;
            slot.txt = Unicode::ToUtf8(std::u32string_view(text).substr(colon + 1, close - colon - 1));
        }
        text = text.substr(0, open) + text.substr(open + 1, colon - open - 1) + text.substr(close + 1);
    }
    return Unicode::ToUtf8(text);
}

}  // namespace selvik
