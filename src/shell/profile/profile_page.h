#pragma once

#include "shell/main/base_page.h"

namespace selvik {

/// The root of the profile tab: the user's nickname, and the social account whose picture is the user's icon.
class ProfilePagePresenter final : public BasePagePresenter {
public:
    std::string ViewPath() const override { return "Page/ProfilePage"; }
    PageInfo Info() const override { return {.IsFooterEnabled = true}; }
    Routine Init(Ref<BasePage> page, IParam param) override;
};

}  // namespace selvik
