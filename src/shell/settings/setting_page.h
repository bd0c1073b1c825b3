#pragma once

#include "shell/main/base_page.h"

namespace selvik {

/// The root of the settings tab: the notification setting, the account, the coin history, the connectivity test, the
/// service's web pages and the support mail, clearing the downloads, and logging out.
class SettingPagePresenter final : public BasePagePresenter {
public:
    std::string ViewPath() const override { return "Page/SettingPage"; }
    PageInfo Info() const override {
        return {.Title = "メニュー", .IsNavigationBarEnabled = true, .IsFooterEnabled = true};
    }
    Routine Init(Ref<BasePage> page, IParam param) override;
};

}  // namespace selvik
