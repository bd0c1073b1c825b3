#include "shell/settings/change_nickname_page.h"

#include <fmt/format.h>

#include "core/loading/while_loading.h"
#include "core/util/string_extensions.h"
#include "platform/text/unicode.h"
#include "service/errors/common_error_controller.h"
#include "shell/settings/account_setting_pages.h"

namespace selvik {

void ChangeNicknamePage::InitInputField(const User& user) {
    nicknameInputField->SetText(user.Nickname);
    furiganaInputField->SetText(user.NicknameKana);
}

void ChangeNicknamePage::ShowChangedNicknamePopup() { ShowAccountMessage(CHANGED); }

void ChangeNicknamePage::ShowErrorChangeNicknamePopup(const std::exception& error) { ShowAccountMessage(error.what()); }

Routine ChangeNicknamePagePresenter::Init(Ref<BasePage> page, IParam) {
    view = page->As<ChangeNicknamePage>();
    view->OnNicknameChangeButtonClicked().Subscribe([this] { changeNickname(); }).AddTo(view);
    if (const auto& user = getUser.Execute({}).Get()) view->InitInputField(*user);
    co_return;
}

std::optional<std::string> ChangeNicknamePagePresenter::errorCheckInput(const std::string& kind,
                                                                        const std::string& text) {
    if (text.empty()) return fmt::format("{0}を入力してください", kind);
    if (Unicode::Utf16Length(text) > MAX_LENGTH) return fmt::format("{0}は20文字以内で作成してください", kind);
    if (StringExtensions::IncludedEmoji(text)) return "有効なテキストを入力してください\n※絵文字は無効になります";
    return std::nullopt;
}

void ChangeNicknamePagePresenter::changeNickname() {
    const std::string furigana = view->GetFurigana();
    const std::string nickname = view->GetNickname();
    // Only the first fault is told, the nickname's before the reading's.
    auto fault = errorCheckInput("ニックネーム", nickname);
    if (!fault) fault = errorCheckInput("ニックネーム(ふりがな)", furigana);
    if (fault) {
        view->ShowErrorChangeNicknamePopup(std::runtime_error(*fault));
        return;
    }
    // The profile hears of the new names through the user cache, which the repository updates.
    WhileLoading(changeNicknameUseCase.Execute({nickname, furigana}))
        .Subscribe([this](const User&) { view->ShowChangedNicknamePopup(); },
                   [](const std::exception_ptr& error) { CommonErrorController::StartErrorHandle(error); })
        .AddTo(view);
}

}  // namespace selvik
