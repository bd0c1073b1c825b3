#pragma once

#include "platform/ui/label.h"

namespace selvik {

/// Shows a caption whose text may carry readings as [base:ruby]: the base label shows the text without them, and up
/// to five small labels, copies of `rubyText`, sit above their base characters.
class RubyControl : public Component {
public:
    struct RubyData {
        /// The first and last base character, as indices of characters in the text without readings.
        int num1 = 0;
        int num2 = 0;
        std::string txt;
        Ref<Label> textMesh;
    };

    /// The template and four copies of it.
    static constexpr int SLOT_COUNT = 5;

    /// Does nothing when `input` is the text set last.
    void SetText(std::string input);
    /// `txt1` without its complete readings, each of the first of which fills the next free slot. A bracket, colon or
    /// closing bracket out of order leaves the rest as it stands.
    std::string CutRuby(std::string_view txt1);

    /// The ruby slots in order; empty until the control first becomes active.
    const std::vector<RubyData>& Slots() const { return dataList; }

private:
    void OnEnable() override;
    Routine ShowText(std::string input);

    Ref<Label> baseText;
    Ref<Label> rubyText;
    std::vector<RubyData> dataList;
    int rubyIndex = 0;
    std::string prevString;
    RoutineHandle showing;

    SELVIK_FIELDS(RubyControl, Component, baseText, rubyText)
};

}  // namespace selvik
