#pragma once

#include "platform/ui/label.h"
#include "shell/main/webview_content.h"

namespace selvik {

/// The coins with the way to the coin shop, and the announcements with their badge.
class HeaderController final : public Component {
public:
    void Init();
    void SetShown(bool isShown);
    void ChangeAnnounceBadgeStateIfNeed();

private:
    void onClickPlusButton();
    void onClickAnnouncesButton(const std::string& url);

    Ref<Label> havePointText;
    Ref<Button> plusButton;
    Ref<Button> announcesButton;
    Ref<SceneObject> announceBadge;
    Ref<WebviewContent> webview;

    SELVIK_FIELDS(HeaderController, Component, havePointText, plusButton, announcesButton, announceBadge, webview)
};

}  // namespace selvik
