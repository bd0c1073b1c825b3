#include "live/registry.h"

#include "live/audience/audience_data_downloader.h"
#include "live/audience/audience_root.h"
#include "live/audience/get_audiences_use_case.h"
#include "live/avatars/avatar_pool_mobile.h"
#include "live/camera/mobile_camera_rig.h"
#include "live/camera/recenter_buttons.h"
#include "live/camera/swipe_camera.h"
#include "live/camera/view_mode_change.h"
#include "live/comment_log/live_comment_log_nodes.h"
#include "live/comment_log/live_comment_log_scroll_to_bottom.h"
#include "live/comment_log/live_comment_log_ui.h"
#include "live/comment_log/live_toaster.h"
#include "live/comments/comment_repository.h"
#include "live/comments/live_comment_input_ui.h"
#include "live/comments/live_comment_receiver.h"
#include "live/controls/in_game_menu_open.h"
#include "live/controls/in_game_ui_root.h"
#include "live/controls/ui_on_off_switcher.h"
#include "live/dev_options/sr_options.h"
#include "live/dev_options/viewing_method_scene.h"
#include "live/exits/exit_scenes.h"
#include "live/exits/go_to_home.h"
#include "live/exits/leave_user_ui.h"
#include "live/gaze/eye_raycaster.h"
#include "live/gaze/eye_select_button.h"
#include "live/gaze/vr_ui_gazing_activator.h"
#include "live/gifts/gift_repositories.h"
#include "live/gifts/live_gift_popups.h"
#include "live/gifts/live_gift_ranking.h"
#include "live/gifts/send_gift_comment_use_case.h"
#include "live/greeting/greeting_audience_controller.h"
#include "live/greeting/greeting_dummy_audience_controller.h"
#include "live/greeting/greeting_info_board.h"
#include "live/greeting/greeting_voice_chat_controller_imple.h"
#include "live/greeting/remaining_time_ui.h"
#include "live/hearts/heart_ui.h"
#include "live/hearts/heart_use_cases.h"
#include "live/hearts/total_heart_ui.h"
#include "live/in_game/in_game_mobile_controller.h"
#include "live/penlight/my_penlight.h"
#include "live/personal_message/message_texture_creator.h"
#include "live/personal_message/personal_message.h"
#include "live/roles/role_audience_initializer.h"
#include "live/roles/role_greeting_audience_initializer.h"
#include "live/room/mobile_room_setupper.h"
#include "live/room_status/information_in_live_controller.h"
#include "live/room_status/information_in_live_count_down.h"
#include "live/room_status/live_flexible_message_controller.h"
#include "live/room_status/promotional_video_presenter.h"
#include "live/room_status/room_status_controller.h"
#include "live/seats/position_changer.h"
#include "live/seats/trackers.h"
#include "live/vr_ui/interface_effects.h"
#include "live/vr_ui/vr_in_game_ui.h"
#include "live/waiting/waiting_for_greeting_event.h"
#include "live/waiting/waiting_for_talk_order_scene.h"
#include "live/waiting/waiting_presenters.h"
#include "live/welcome/welcome_live_controller.h"
#include "live/welcome/welcome_live_scene.h"
#include "platform/room/remote_calls.h"
#include "platform/scene/template.h"
#include "realtime/roles/role_manager.h"
#include "service/wiring/implements_factory.h"

namespace selvik {

void RegisterLive() {
    ComponentRegistry::Add<MobileRoomSetupper, AvatarPoolMobile, AvatarInitializerMobile>();
    ComponentRegistry::Add<AudienceDataDownloader, AudienceRoot>();
    ImplementsFactory::Add<GetAudiencesUseCase, IGetAudiencesUseCase, ILiveEventRepository>();

    ComponentRegistry::Add<LiveGiftPriceSelectPopup, LiveGiftPriceNode, LiveGiftCommentInputPopup>();
    ComponentRegistry::Add<LiveGiftRanking, LiveGiftRankingNode>();
    ImplementsFactory::Add<SendGiftCommentUseCase, ISendGiftCommentUseCase, ICommentRepository>();
    ImplementsFactory::Add<GiftCoinPriceListRepository, IGiftCoinPriceListRepository>();
    ImplementsFactory::Add<SaveGiftCoinPriceListUseCase, ISaveGiftCoinPriceListUseCase, IGiftCoinPriceListRepository>();
    ImplementsFactory::Add<GetGiftCoinPriceListUseCase, IGetGiftCoinPriceListUseCase, IGiftCoinPriceListRepository>();
    ImplementsFactory::Add<GiftRankingRepository, IGiftRankingRepository>();
    ImplementsFactory::Add<SaveGiftRankingUseCase, ISaveGiftRankingUseCase, IGiftRankingRepository>();
    ImplementsFactory::Add<GetGiftRankingUseCase, IGetGiftRankingUseCase, IGiftRankingRepository>();
    // Gaze selection, the headset view's panel with the interface effects, and the penlight.
    ComponentRegistry::Add<EyeRaycaster, EyeSelectButtonWithGauge, DecideUIWithGauge, EyeSelectButton,
                           ButtonClickElement, VRUIGazingActivator>();
    ComponentRegistry::Add<VRInGameUI, VrUiButtonPositionSetter, LiveTotalHeartVR, LiveButtonClickAnimation,
                           SpriteAnimation, DelayAnimationStarter>();
    ComponentRegistry::Add<MyPenlight, PenlightControl, PenlightControl2D, PenlightChangeElement,
                           PenlightChangeButton>();
    // The in-game controls: the camera rig and its view modes, the interface's root and switches, the seats.
    ComponentRegistry::Add<MobileCameraRig, SwipeCamera, UIDragEventHandler, DelayedRecenter, RecenterUI,
                           ViewModeChange>();
    ComponentRegistry::Add<InGameUIRoot, UIOnOffSwitcher, ObservablePointerTrigger, InGameMenuOpen>();
    ComponentRegistry::Add<PositionChanger, VRFowardTracker, VRFowardLimitTracker, TrackingObject, TargetRotater>();
    // Comments, fixed phrases and stamps.
    ImplementsFactory::Add<CommentRepository, ICommentRepository>();
    ImplementsFactory::Add<SendCommentUseCase, ISendCommentUseCase, ICommentRepository, IUserRepository>();
    ImplementsFactory::Add<SendStampUseCase, ISendStampUseCase, ICommentRepository, IUserRepository>();
    ImplementsFactory::Add<AddCommentDataUseCase, IAddCommentDataUseCase, ICommentRepository>();
    ImplementsFactory::Add<AddStampDataUseCase, IAddStampDataUseCase, ICommentRepository>();
    ImplementsFactory::Add<GetCommentDataUseCase, IGetCommentDataUseCase, ICommentRepository>();
    ComponentRegistry::Add<LiveCommentReceiver, LiveCommentInputUI, LiveFixedPhraseListUI, LiveFixedPhraseNode,
                           LiveStampListUI, LiveStampNode>();
    RemoteCalls::Add<&LiveCommentReceiver::ReceiveComment>("ReceiveComment", RpcMarker::Plain);
    RemoteCalls::Add<&LiveCommentReceiver::ReceiveGiftComment>("ReceiveGiftComment", RpcMarker::Plain);
    RemoteCalls::Add<&LiveCommentReceiver::ReceiveStamp>("ReceiveStamp", RpcMarker::Plain);
    RemoteCalls::Add<&LiveCommentReceiver::ReceiveGiftCommentRanking>("ReceiveGiftCommentRanking", RpcMarker::Plain);
    RemoteCalls::Add<&LiveCommentReceiver::ReceiveHeart>("ReceiveHeart", RpcMarker::Plain);
    // What the operators steer through the room, and the greeting's overlays.
    ComponentRegistry::Add<RoomStatusController, PromotionalVideoPresenter>();
    ComponentRegistry::Add<InformationInLiveController, InformationInLiveCountDown, LiveFlexibleMessageController>();
    ComponentRegistry::Add<RemainingTimeUI, GreetingInfoBoard, GreetingDummyAudienceController>();
    // The greeting's state machine, which the greeting role adds once the room is joined.
    ComponentRegistry::Add<GreetingAudienceController>();
    // The comment log and the toaster.
    ComponentRegistry::Add<LiveCommentLogUI, LiveCommentLogNodeComment, LiveCommentLogNodeGift, LiveCommentLogNodeStamp,
                           LiveCommentLogScrollToBottom, LiveToaster>();

    // Hearts.
    ComponentRegistry::Add<HeartUI, TotalHeartUI, FloatingHeartEffect>();
    ImplementsFactory::Add<SendHeartRepository, ISendHeartRepository>();
    ImplementsFactory::Add<TotalHeartRepository, ITotalHeartRepository>();
    ImplementsFactory::Add<GetHeartTapCountUseCase, IGetHeartTapCountUseCase, ISendHeartRepository>();
    ImplementsFactory::Add<IncrementHeartTapCountUseCase, IIncrementHeartTapCountUseCase, ISendHeartRepository>();
    ImplementsFactory::Add<SendHeartTapCountUseCase, ISendHeartTapCountUseCase, ISendHeartRepository>();
    ImplementsFactory::Add<SubtractSentTapCountUseCase, ISubtractSentTapCountUseCase, ISendHeartRepository>();
    ImplementsFactory::Add<IsTappedHeartButtonUseCase, IIsTappedHeartButtonUseCase, ISendHeartRepository>();
    ImplementsFactory::Add<GetTotalHeartCountUseCase, IGetTotalHeartCountUseCase, ITotalHeartRepository>();
    ImplementsFactory::Add<SaveTotalHeartCountUseCase, ISaveTotalHeartCountUseCase, ITotalHeartRepository>();
    ComponentRegistry::Add<MessageTextureCreator, InGameMobileController, GoToHome, LeaveUserUICommon, LeaveUserPopup,
                           InGameKicked2dSceneController, RemoveHMDSceneController>();
    // The talk's waiting room and the send-off's waiting view.
    ComponentRegistry::Add<WaitingForTalkOrderSceneController, WaitingForTalkEventPresenter, WaitingForGreetingEvent,
                           WaitingForGreetingEventPresenter>();
    ImplementsFactory::Add<SpecialServiceRepository, ISpecialServiceRepository>();
    ImplementsFactory::Add<FetchSpecialMessageUseCase, IFetchSpecialMessageUseCase, ISpecialServiceRepository>();
    // The welcome live: a sample show from the content alone.
    ComponentRegistry::Add<WelcomeLiveSceneController, WelcomeLiveController>();
    // The layers may be registered more than once in a run; the role manager must see one initializer.
    static const bool audienceEntered = (RoleManager::AddInitializer<RoleAudienceInitializer>(), true);
    (void)audienceEntered;

    // The greeting's start-up, with its voice chat and end sequences.
    ComponentRegistry::Add<GreetingVoiceChatControllerImple>();
    static const bool greetingAudienceEntered = (RoleManager::AddInitializer<RoleGreetingAudienceInitializer>(), true);
    (void)greetingAudienceEntered;

    // The developer options: their pages in the debug options panel, and the viewing-method scene.
    ComponentRegistry::Add<ViewingMethodSceneController>();
    RegisterDevOptionPages();
}

}  // namespace selvik
