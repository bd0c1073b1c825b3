/*
 * Shows the user's names and picture and handles linking and unlinking Twitter. The presenter
 * takes the user from the cache, and the page only switches between two sets of images and two
 * buttons. onConnectTwitter and onDisconnectTwitter put the page into one state or the other, both
 * at the start and after the service has confirmed a change. They share iconDownload, so that at
 * most one icon is on its way.
 */
#include "shell/profile/profile_page.h"

#include "core/download/texture_downloader.h"
#include "core/loading/while_loading.h"
#include "platform/base/log.h"
#include "service/errors/common_error_controller.h"
#include "shell/main/user_main_page_manager.h"
#include "shell/settings/change_nickname_page.h"

namespace selvik {

void ProfilePage::UpdateProfileImage(const std::shared_ptr<Texture>& texture) {
    twitterBgImage->SetTexture(texture);
    twitterProfileImage->SetTexture(texture);
}

void ProfilePage::SetProfileImageEnabled(bool enabled) {
    twitterBgImage->Owner().SetActive(enabled);
    twitterProfileImage->Owner().SetActive(enabled);
}

// Separate from SetProfileImageEnabled, so that the built-in pictures can stay visible while the
// user's icon loads.
void ProfilePage::SetDefaultProfileImageEnabled(bool enabled) {
    defaultBgImage->Owner().SetActive(enabled);
    defaultProfileImage->Owner().SetActive(enabled);
}

void ProfilePage::UpdateNickname(const std::string& nickname, const std::string& reading) {
    nickNameText->SetText(nickname);
    nickNameKanaText->SetText(reading);
}

void ProfilePage::UpdateTwitterButton(bool isConnected) {
    twitterConnectButton->Owner().SetActive(!isConnected);
    twitterDisconnectButton->Owner().SetActive(isConnected);
}

Routine ProfilePagePresenter::Init(Ref<BasePage> page, IParam) {
    view = page->As<ProfilePage>();
    const UserValue user = getCachedUserUseCase.Execute({});
    // With no cached user, or one without an uploaded icon, the page starts in the unlinked state.
    if (const auto& current = user.Get(); current && current->IsIconUploaded()) {
        onConnectTwitter(*current);
    } else {
        onDisconnectTwitter();
    }

    view->OnNickNameButtonClicked()
        .Subscribe([] { UserMainPageManager::Instance->ChangePage<ChangeNicknamePagePresenter>(); })
        .AddTo(view);
    view->OnTwitterConnectButtonClicked().Subscribe([this] { connectTwitter(); }).AddTo(view);
    view->OnTwitterDisconnectButtonClicked().Subscribe([this] { disconnectTwitter(); }).AddTo(view);
    // Keeps the names current while the page is open. The filter is needed because the handler
    // reads the value without checking it.
    user.Filter([](const std::optional<User>& value) { return value.has_value(); })
        .Subscribe(
            [this](const std::optional<User>& value) { view->UpdateNickname(value->Nickname, value->NicknameKana); })
        .AddTo(view);
    co_return;
}

Routine ProfilePagePresenter::AfterInit(Ref<BasePage>, IParam) {
    co_await NextFrame();
    // Writes the names once more from the cache, one frame after the page is up.
    UpdateNickname();
}

void ProfilePagePresenter::UpdateNickname() {
    if (const auto& user = getCachedUserUseCase.Execute({}).Get())
        view->UpdateNickname(user->Nickname, user->NicknameKana);
}

void ProfilePagePresenter::onConnectTwitter(const User& user) {
    // Stops an earlier download, which could otherwise finish late and replace the newer icon.
    iconDownload.Dispose();
    view->SetProfileImageEnabled(false);
    // The button changes at once and does not wait for the icon.
    view->UpdateTwitterButton(true);
    iconDownload = TextureDownloader::DownloadIcon(user.IconUrlLarge)
                       .Subscribe(
                           [this](const std::shared_ptr<Texture>& texture) {
                               // The texture is set before the images are shown, so an earlier
                               // picture does not flash up.
                               view->UpdateProfileImage(texture);
                               view->SetDefaultProfileImageEnabled(false);
                               view->SetProfileImageEnabled(true);
                           },
                           // The built-in pictures stay; the link itself stands.
                           [](const std::exception_ptr& error) {
                               Log::Warning("The profile icon did not load: " + ErrorText(error));
                           })
                       .AddTo(view);
}

void ProfilePagePresenter::onDisconnectTwitter() {
    // An icon still on its way belongs to the link that has just gone.
    iconDownload.Dispose();
    view->SetProfileImageEnabled(false);
    view->SetDefaultProfileImageEnabled(true);
    view->UpdateTwitterButton(false);
}

void ProfilePagePresenter::connectTwitter() {
    // Runs only after the login has succeeded. The loading display covers this upload but not the
    // login, and a failure in either step shows the error and leaves the page as it was.
    const auto upload = [this] {
        WhileLoading(uploadProfileImageUseCase.Execute({}))
            .Subscribe([this](const User& user) { onConnectTwitter(user); }, CommonErrorController::StartErrorHandle)
            .AddTo(view);
    };
    loginTwitterUseCase.Execute({}).Subscribe(upload, CommonErrorController::StartErrorHandle).AddTo(view);
}

void ProfilePagePresenter::disconnectTwitter() {
    // The page switches to the built-in pictures only once the logout has gone through; after an
    // error it still shows the link.
    WhileLoading(logoutTwitterUseCase.Execute({}))
        .Subscribe([this] { onDisconnectTwitter(); }, CommonErrorController::StartErrorHandle)
        .AddTo(view);
}

}  // namespace selvik
