#include "shell/registry.h"

#include "service/wiring/implements_factory.h"
#include "shell/application/select_ticket_schedule_popup.h"
#include "shell/application/ticket_confirm_popup.h"
#include "shell/application/ticket_purchase_note_popup.h"
#include "shell/entering/enter_event_popup.h"
#include "shell/launch/splash_scene.h"
#include "shell/launch/version_text.h"
#include "shell/main/user_main_page_manager.h"
#include "shell/main/user_main_scene.h"
#include "shell/notifications/local_notification_manager.h"
#include "shell/notifications/notification_setting_page.h"
#include "shell/notifications/push_notification_manager.h"
#include "shell/offers/user_pricing_dialogs.h"
#include "shell/offers/user_pricing_popup.h"
#include "shell/profile/profile_page.h"
#include "shell/settings/account_setting_pages.h"
#include "shell/settings/change_nickname_page.h"
#include "shell/settings/coin_history_page.h"
#include "shell/settings/server_check_page.h"
#include "shell/settings/setting_page.h"
#include "shell/settings/streaming_scene.h"
#include "shell/sign_in/agreement_scene.h"
#include "shell/sign_in/login_scene.h"
#include "shell/sign_in/mail_application_scenes.h"
#include "shell/sign_in/registry_movie_downloader.h"
#include "shell/sign_in/registry_select_scene.h"
#include "shell/tickets/ticket_detail_page.h"
#include "shell/tickets/ticket_page.h"
#include "shell/voice_check/voice_check_popup.h"

namespace selvik {

void RegisterShell() {
    ComponentRegistry::Add<SplashSceneController, VersionText>();
    ComponentRegistry::Add<RegistrySelectSceneController, RegistryMovieDownloader, UserLoginSceneController,
                           AccountCreateSceneController, PasswordResetSceneController, AgreementSceneController>();
    ComponentRegistry::Add<UserMainSceneController, UserMainPageManager, TabPageManager, TabButtonsController,
                           HeaderController, FooterController, NavigationBar, WebviewContent>();
    ComponentRegistry::Add<LocalNotificationManager, PushNotifacationManager, NotificationSettingPage>();
    ComponentRegistry::Add<TicketPage, TicketItem, TicketDetailPage, PreDownloadAssetsButton, PreDownloadAssetsPopup>();
    ComponentRegistry::Add<TicketPurchaseNotePopup, SelectTicketSchedulePopup, TicketScheduleItem,
                           TicketConfirmPopup>();
    ComponentRegistry::Add<EnterEventPopup>();
    ComponentRegistry::Add<UserPricingPopup, UserPricingConfirmPopup, UserPricingThankYouPopup>();

    ComponentRegistry::Add<VoiceCheckPopup, VolumeGauge>();
    {
        using ImplementsFactory::Add;
        Add<VoiceCheckRepository, IVoiceCheckRepository>();
        Add<IsCheckEnoughVoiceVolumeUseCase, IIsCheckEnoughVoiceVolumeUseCase>();
        Add<IsSucceededVoiceVolumeCheckUseCase, IIsSucceededVoiceVolumeCheckUseCase, IVoiceCheckRepository>();
        Add<SetVoiceVolumeCheckResultUseCase, ISetVoiceVolumeCheckResultUseCase, IVoiceCheckRepository>();
        Add<CouldInputVoiceUseCase, ICouldInputVoiceUseCase, IVoiceCheckRepository>();
        Add<SetCouldInputVoiceResultUseCase, ISetCouldInputVoiceResultUseCase, IVoiceCheckRepository>();
        Add<IsEverSucceededVoiceVolumeCheckUseCase, IIsEverSucceededVoiceVolumeCheckUseCase, IVoiceCheckRepository>();
        Add<SaveVoiceVolumeCheckResultUseCase, ISaveVoiceVolumeCheckResultUseCase, IVoiceCheckRepository>();
    }
    // The settings pages: the connectivity test with its streaming scene, and the coin history.
    ComponentRegistry::Add<ServerCheckPage, StreamingSceneController, StreamingMaterialChanger>();
    ComponentRegistry::Add<CoinHistoryPage, CoinHistoryListItem>();
    // The settings menu and the account's pages.
    ComponentRegistry::Add<SettingPage, AccountSettingPage, MailAddressChangePage, PasswordChangePage,
                           ChangeNicknamePage>();
    // The profile page and its social-account link.
    ComponentRegistry::Add<ProfilePage>();
}

}  // namespace selvik
