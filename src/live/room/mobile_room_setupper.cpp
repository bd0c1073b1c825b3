#include "live/room/mobile_room_setupper.h"

#include <charconv>

#include "core/content/asset_load_manager.h"
#include "core/log/live_debug.h"
#include "core/popups/popup_director.h"
#include "core/sound/external_sound_util.h"
#include "core/util/resources_util.h"
#include "core/util/scene_object_util.h"
#include "core/visit/in_game_option.h"
#include "live/avatars/avatar_pool_mobile.h"
#include "live/exits/live_exit.h"
#include "live/room/live_main.h"
#include "platform/room/sync_time_manager.h"
#include "realtime/connection/dravent_player_manager.h"
#include "realtime/connection/real_time_server_connector.h"
#include "realtime/diagnostics/heart_beat_detector.h"
#include "realtime/protocol/network_constants.h"
#include "realtime/roles/role_manager.h"
#include "realtime/roles/roles.h"
#include "realtime/roles/room_setupper_util.h"
#include "service/analytics/analytics.h"
#include "service/shell/shell_interfaces.h"

namespace selvik {
namespace {

constexpr const char* CONNECT_FAILED_MESSAGE = "サーバー接続に失敗しました。\n通信環境の設定をご確認ください。";

void realTimeServerError(ConnectionStatus status, std::optional<RoomErrorStatus> roomStatus) {
    // Errors before the visit's options exist have nothing to report against.
    const auto option = InGameOptionObject::Option();
    if (!option) return;
    Analytics::LogRealTimeServerError(option->ServerHost.value_or(""), option->ServerPort, NameOf(status),
                                      roomStatus ? NameOf(*roomStatus) : "");
}

void realTimeServerErrorClear() {
    const auto option = InGameOptionObject::Option();
    if (!option) return;
    Analytics::LogRealTimeServerErrorFixed(option->ServerHost.value_or(""), option->ServerPort);
}

/// A name that is not a plain unsigned number joins room 0, and the room's answer decides.
std::uint64_t RoomIdOf(const std::string& name) {
    std::uint64_t roomId = 0;
    const auto* end = name.data() + name.size();
    const auto [ptr, error] = std::from_chars(name.data(), end, roomId);
    return error == std::errc{} && ptr == end ? roomId : 0;
}

}  // namespace

Task<> MobileRoomSetupper::Initialize(IParam param) {
    const auto& option = param.Get<LiveSceneParam>().InGameOption;
    DraventPlayerManager::Create();
    AvatarPoolMobile::Create();
    // A role that plays relayed motion follows the clock of the room's host; any other keeps its own.
    const bool isReceiver = RoleManager::Instance().CurrentParam().Has<ISyncTransmission>();
    SyncTimeManager::SetHostClient(!isReceiver);
    SyncTimeManager::SetIsEnableSyncReceiver(isReceiver);

    // Tied to this object, so that a later visit's connector never calls into a set-up that went with its scene.
    auto& connector = *RealTimeServerConnector::Instance();
    connector.ErrorCallback.Add(realTimeServerError).AddTo(*this);
    connector.ErrorClearRequest.Add(realTimeServerErrorClear).AddTo(*this);
    ExternalSoundUtil::CacheSounds();
    SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate("Prefabs/RoomEventReceiver"));
    InGameOptionObject::Create<InGameOptionObject>(option);
    HeartBeatDetector::Create();
    co_await beforeEnteringRoomRoleInitialize();

    const auto result = co_await connectingRealtimeServer();
    if (!result.Success()) {
        LiveDebug::LogError("The room could not be entered: " + result.error);
        co_await backToHomeWithDialog();
        co_return;
    }
    RoomSetupperCommonProcess::commonInitialize("Prefabs/Error/MobileInGameErrorDialogManager",
                                                suffixErrorMessageWhenNotRetry);
    connector.ReconnectFailedCallback.Add([this] { StartRoutine(backToHomeImple()); }).AddTo(*this);
    co_await roleInitialize();
    isEntered = true;
}

Task<> MobileRoomSetupper::beforeEnteringRoomRoleInitialize() {
    if (auto* role = RoleManager::Instance().CurrentRoleInitializer()) co_await role->BeforeEnteringRoomInitialize();
}

Task<StepResult<NoContent>> MobileRoomSetupper::connectingRealtimeServer() {
    const auto option = InGameOptionObject::Option();
    auto& connector = *RealTimeServerConnector::Instance();
    const bool overTcp = AssetLoadManager::Exists(UseTCPConnection::ASSET_PATH);
    auto result = co_await connector.ConnectServer(option->ServerHost.value_or(""), option->ServerPort, !overTcp);
    if (!result.Success()) co_return result;
    JoinPlayerSettings join{.m_playerId = static_cast<std::uint32_t>(option->PlayerID),
                            .m_parameters = {{CommonConstants::PLAYER_CUSTOM_PROPERTY_ROLE,
                                              static_cast<std::int32_t>(RoleManager::Instance().CurrentIndex)}},
                            .m_ticket = option->RoomTicket};
    co_return co_await connector.JoinRoom(RoomIdOf(option->JoinRoomName.value_or("")), std::move(join));
}

Task<> MobileRoomSetupper::roleInitialize() {
    if (auto* role = RoleManager::Instance().CurrentRoleInitializer()) co_await role->Initialize();
}

Task<> MobileRoomSetupper::backToHomeWithDialog() {
    // The button may come after this object went with its scene.
    const Ref self = *this;
    co_await PopupDirector::Instance().CreatePopup(
        {.Body = CONNECT_FAILED_MESSAGE, .ButtonLabel1 = "OK", .Action1 = [self] {
             if (self) self->GoHome();
         }});
}

Routine MobileRoomSetupper::backToHomeImple() {
    // The error dialog says that reconnecting has ended; whatever the fan does with it, home follows.
    co_await Seconds(BACK_TO_HOME_SECONDS);
    GoHome();
}

void MobileRoomSetupper::GoHome() {
    // Another way out may have begun already, and the scenes change only once.
    if (!LiveExit::Begin()) return;
    ++returnedHome;
    if (auto changer = LiveSceneChanger::Instance()) changer->GoToUserMainScene(true);
}

}  // namespace selvik
