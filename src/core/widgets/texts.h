#pragma once

#include "platform/ui/label.h"

namespace selvik {

/// Shows a whole number with thousands separators, and any other text as it is.
class CommaNumberText final : public Label {
public:
    std::string Text() const override;
};

/// Cuts the text of the label on its object where that would run out of its box, and ends it in an ellipsis.
class UITextEllipsis final : public Component, public ILayoutListener {
public:
    static constexpr std::string_view ELLIPSIS = "…";

    void DoEllipsis();

private:
    void OnLaidOut() override { DoEllipsis(); }
};

/// Keeps emoji, and all else beyond the basic multilingual plane, out of the text field on its object.
class ValidationEmojiInputField final : public Component {
private:
    void OnStart() override;
};

}  // namespace selvik
