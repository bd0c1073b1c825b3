#pragma once

#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/widgets/button.h"
#include "service/session/user.h"
#include "shell/main/base_page.h"
#include "shell/profile/twitter_repository.h"

namespace selvik {

/// The profile: the user's icon over a blurred copy of it (or the built-in pair while there is none), the nickname
/// with its reading, and the buttons that change the nickname and link or unlink the social account.
class ProfilePage final : public BasePage {
public:
    void UpdateProfileImage(const std::shared_ptr<Texture>& texture);
    void SetProfileImageEnabled(bool enabled);
    void SetDefaultProfileImageEnabled(bool enabled);
    void UpdateNickname(const std::string& nickname, const std::string& reading);
    void UpdateTwitterButton(bool isConnected);

    Observable<> OnNickNameButtonClicked() const { return nickNameButton->Clicks(); }
    Observable<> OnTwitterConnectButtonClicked() const { return twitterConnectButton->Clicks(); }
    Observable<> OnTwitterDisconnectButtonClicked() const { return twitterDisconnectButton->Clicks(); }

private:
    Ref<Image> twitterBgImage;
    Ref<Image> twitterProfileImage;
    Ref<Image> defaultBgImage;
    Ref<Image> defaultProfileImage;
    Ref<Label> nickNameText;
    Ref<Label> nickNameKanaText;
    Ref<Button> nickNameButton;
    Ref<Button> twitterConnectButton;
    Ref<Button> twitterDisconnectButton;

    SELVIK_FIELDS(ProfilePage, Component, twitterBgImage, twitterProfileImage, defaultBgImage, defaultProfileImage,
                  nickNameText, nickNameKanaText, nickNameButton, twitterConnectButton, twitterDisconnectButton)
};

/// The root of the profile tab: the user's nickname, and the social account whose picture is the user's icon.
class ProfilePagePresenter final : public BasePagePresenter {
public:
    std::string ViewPath() const override { return "Page/ProfilePage"; }
    PageInfo Info() const override { return {.IsFooterEnabled = true}; }
    Routine Init(Ref<BasePage> page, IParam param) override;
    Routine AfterInit(Ref<BasePage> page, IParam param) override;

private:
    void onConnectTwitter(const User& user);
    void onDisconnectTwitter();
    void connectTwitter();
    void disconnectTwitter();
    void UpdateNickname();

    Ref<ProfilePage> view;
    /// The icon that is on its way; a newer state of the page drops it.
    Subscription iconDownload;

    std::shared_ptr<TwitterRepository> twitterRepository = std::make_shared<TwitterRepository>();
    std::shared_ptr<UserInfoRepository> userInfoRepository = std::make_shared<UserInfoRepository>();
    UploadProfileImageUseCase uploadProfileImageUseCase{twitterRepository, userInfoRepository};
    LogInTwitterUseCase loginTwitterUseCase{twitterRepository};
    LogoutTwitterUseCase logoutTwitterUseCase{twitterRepository, userInfoRepository};
    GetUserUseCase getCachedUserUseCase{std::make_shared<UserRepository>()};
};

}  // namespace selvik
