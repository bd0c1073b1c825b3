#pragma once

#include <optional>

#include "platform/ui/widgets/button.h"
#include "platform/ui/widgets/text_field.h"
#include "service/session/user.h"
#include "shell/account/user_info_repository.h"
#include "shell/main/base_page.h"

namespace selvik {

/// The nickname and its reading, in that order.
class ChangeNicknameUseCase final
    : public UseCaseOver<IUseCase<std::pair<std::string, std::string>, Observable<User>>, IUserInfoRepository> {
public:
    using UseCaseOver::UseCaseOver;
    Observable<User> Execute(std::pair<std::string, std::string> names) override {
        return repository->UpdateUserNickName(std::move(names.first), std::move(names.second));
    }
};

class ChangeNicknamePage final : public BasePage {
public:
    static inline const std::string CHANGED = "ニックネームの変更が完了しました";

    const std::string& GetNickname() const { return nicknameInputField->Text(); }
    /// The reading.
    const std::string& GetFurigana() const { return furiganaInputField->Text(); }
    void InitInputField(const User& user);
    void ShowChangedNicknamePopup();
    /// For a name that the check refused.
    void ShowErrorChangeNicknamePopup(const std::exception& error);
    Observable<> OnNicknameChangeButtonClicked() const { return nicknameChangeButton->Clicks(); }

private:
    Ref<TextField> nicknameInputField;
    Ref<TextField> furiganaInputField;
    Ref<Button> nicknameChangeButton;

    SELVIK_FIELDS(ChangeNicknamePage, Component, nicknameInputField, furiganaInputField, nicknameChangeButton)
};

/// Changes the user's nickname and its reading, which the profile shows.
class ChangeNicknamePagePresenter final : public BasePagePresenter {
public:
    static constexpr int MAX_LENGTH = 20;

    std::string ViewPath() const override { return "Page/NicknameChangePage"; }
    PageInfo Info() const override {
        return {.Title = "ニックネーム変更", .IsNavigationBarEnabled = true, .IsFooterEnabled = true};
    }
    Routine Init(Ref<BasePage> page, IParam param) override;

private:
    /// What is wrong with a name of that kind, if anything. The length counts UTF-16 units, as the service does.
    static std::optional<std::string> errorCheckInput(const std::string& kind, const std::string& text);
    void changeNickname();

    Ref<ChangeNicknamePage> view;
    ChangeNicknameUseCase changeNicknameUseCase{std::make_shared<UserInfoRepository>()};
    GetUserUseCase getUser{std::make_shared<UserRepository>()};
};

}  // namespace selvik
