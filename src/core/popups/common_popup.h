#pragma once

#include "core/popups/common_popup_presenter.h"
#include "platform/ui/box.h"
#include "platform/ui/label.h"
#include "platform/ui/widgets/button.h"

namespace selvik {

/// The view of `CommonPopupPresenter`. It grows with its body as far as the screen allows; then the body scrolls.
class CommonPopup final : public BasePopup, public ILayoutListener {
public:
    void SetDialogText(const std::string& title, const std::string& body, std::optional<int> bodyTextSize);
    /// Off unless the body is the app's or the operators' own text.
    void SetBodyMarkup(bool markup) { bodyText->SetMarkup(markup); }
    void SetButtonLayout(CommonPopupPresenter::ButtonLayout layout);
    void SetButtonsVisibility(int count);
    void InitializeButtons(const CommonPopupPresenter::Param& param);

private:
    struct ButtonInfo {
        Ref<Button> button;
        Ref<Label> text;

        SELVIK_DATA(ButtonInfo, button, text)
    };

    void InitializeButton(const ButtonInfo& info, const std::string& label, std::function<void()> action,
                          bool shouldAutoClosePopup);
    void OnLaidOut() override;

    Ref<Box> panel;
    Ref<Box> bodyArea;
    Ref<Label> titleText;
    Ref<Label> bodyText;
    Ref<SceneObject> horizontalButtonGroup;
    Ref<SceneObject> verticalButtonGroup;
    std::vector<ButtonInfo> buttons;

    SELVIK_FIELDS(CommonPopup, BasePopup, panel, bodyArea, titleText, bodyText, horizontalButtonGroup,
                  verticalButtonGroup, buttons)
};

}  // namespace selvik
