#pragma once

#include "platform/ui/box.h"
#include "platform/ui/image.h"
#include "platform/ui/widgets/button.h"
#include "platform/web/web_view.h"

namespace selvik {

/// Shows a page of the service over the main scene, between its title bar and its tool bar and inset from both by a
/// margin: the title bar's height on a screen at least twice as tall as it is wide, else half of it.
class WebviewContent final : public Component {
public:
    /// Only while it is closed.
    void LoadURL(const std::string& url);
    void Close();

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnPause(bool isPaused) override;
    /// Once the header has its height, which sets the page's margins.
    Routine SetMargins();

    Ref<Button> backButton;
    Ref<Button> forwardButton;
    Ref<Button> closeButton;
    Ref<Button> reloadButton;
    Ref<Image> progressBar;
    Ref<Box> headerRect;
    Ref<WebView> webViewObject;
    Subscription statusWatch;
    RoutineHandle marginStep;

    SELVIK_FIELDS(WebviewContent, Component, backButton, forwardButton, closeButton, reloadButton, progressBar,
                  headerRect)
};

}  // namespace selvik
