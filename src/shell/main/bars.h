#pragma once

#include "platform/ui/label.h"
#include "shell/main/tab_buttons_controller.h"

namespace selvik {

class FooterController final : public Component {
public:
    void Init();
    void SetShown(bool isShown);

private:
    Ref<TabButtonsController> tabButtonsController;

    SELVIK_FIELDS(FooterController, Component, tabButtonsController)
};

class NavigationBar final : public Component {
public:
    Observable<> OnClickBackButtonObservable() const { return backButton->Clicks(); }
    /// A title in Latin letters is set in italics, any other in bold.
    void SetTitle(std::string title);
    void SetBackButtonEnabled(bool isShown);
    void SetShown(bool isShown);

private:
    Ref<Button> backButton;
    Ref<Label> headerTitle;
    /// Font families; empty for the app's own.
    std::string alphanumericFont;
    std::string japaneseFont;

    SELVIK_FIELDS(NavigationBar, Component, backButton, headerTitle, alphanumericFont, japaneseFont)
};

}  // namespace selvik
