/*
 * Fills a general dialog with a title, a body and up to three buttons from the presenter's
 * parameters, and fits the body's height to its text. `Init` sets up the view in one go before its
 * first wait, so the texts, the layout and the taps are in place together.
 */
#include "core/popups/common_popup.h"

#include "core/popups/popup_director.h"
#include "platform/base/log.h"

namespace selvik {

Task<bool> CommonPopupPresenter::Init(Ref<BasePopup> view, IParam param) {
    // Throws `std::bad_cast` if the template carries another view.
    auto& popup = view->As<CommonPopup>();
    const auto& given = param.Get<Param>();
    popup.SetDialogText(given.Title, given.Body, given.BodyTextSize);
    popup.SetBodyMarkup(given.IsBodyMarkup);
    popup.SetButtonLayout(given.ButtonLayout);
    // The second label decides first: without it there is one button, even if a third label is
    // given.
    popup.SetButtonsVisibility(given.ButtonLabel2.empty() ? 1 : given.ButtonLabel3.empty() ? 2 : 3);
    popup.InitializeButtons(given);
    co_await NextFrame();
    co_return false;
}

void CommonPopup::SetDialogText(const std::string& title, const std::string& body, std::optional<int> bodyTextSize) {
    titleText->Owner().SetActive(!title.empty());
    titleText->SetText(title);
    bodyText->SetText(body);
    if (bodyTextSize) bodyText->SetFontSize(static_cast<float>(*bodyTextSize));
}

void CommonPopup::SetButtonLayout(CommonPopupPresenter::ButtonLayout layout) {
    if (layout == CommonPopupPresenter::ButtonLayout::Horizontal) return;
    for (const auto& info : buttons) info.button->Owner().SetParent(verticalButtonGroup.Get(), false);
    horizontalButtonGroup->SetActive(false);
    verticalButtonGroup->SetActive(true);
}

void CommonPopup::SetButtonsVisibility(int count) {
    // Counts down along the list: a count of 2 tests 2, 1 and 0, which shows the first two buttons
    // and hides the third.
    for (const auto& info : buttons) info.button->Owner().SetActive(count-- > 0);
}

void CommonPopup::InitializeButtons(const CommonPopupPresenter::Param& param) {
    // Hidden buttons are wired too, so the template must list at least three; `at` throws
    // otherwise.
    InitializeButton(buttons.at(0), param.ButtonLabel1, param.Action1, param.ShouldAutoCloseButton1);
    InitializeButton(buttons.at(1), param.ButtonLabel2, param.Action2, param.ShouldAutoCloseButton2);
    InitializeButton(buttons.at(2), param.ButtonLabel3, param.Action3, param.ShouldAutoCloseButton3);
}

void CommonPopup::InitializeButton(const ButtonInfo& info, const std::string& label, std::function<void()> action,
                                   bool shouldAutoClosePopup) {
    info.text->SetText(label);
    const auto onTap = [action = std::move(action), shouldAutoClosePopup] {
        // An action that fails must not leave the user shut in.
        if (action) Guarded("popup button", action);
        if (shouldAutoClosePopup) PopupDirector::Instance().DestroyPopup();
    };
    info.button->Clicks().Subscribe(onTap).AddTo(*this);
}

void CommonPopup::OnLaidOut() {
    // The height that the panel needs besides the body. With a panel of 500, a body of 200 and an
    // inner height of 1000, this is 300 and the body may take 700: a text of 250.2 gets 251, one
    // of 812.4 gets 700.
    const float around = panel->Size().y - bodyArea->Size().y;
    const float room = Owner().GetComponent<Box>()->InnerRect().Size().y - around;
    // Whole units, so that rounding cannot ask for one layout after another.
    bodyArea->SetHeight(std::round(std::min(std::ceil(bodyText->GetBox().Size().y), room)));
}

}  // namespace selvik
