#pragma once

#include "shell/main/base_page.h"

namespace selvik {

/// Changes the user's nickname and its reading, which the profile shows.
class ChangeNicknamePagePresenter final : public BasePagePresenter {
public:
    std::string ViewPath() const override { return "Page/NicknameChangePage"; }
    PageInfo Info() const override {
        return {.Title = "ニックネーム変更", .IsNavigationBarEnabled = true, .IsFooterEnabled = true};
    }
    Routine Init(Ref<BasePage> page, IParam param) override;
};

}  // namespace selvik
