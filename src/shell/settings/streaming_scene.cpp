/*
 * Connects to the test room, joins it and places the user's controls where the scene's camera
 * stood. The options of the scene parameter are put into `InGameOptionObject`, from which the
 * connecting step and the back key read them again. Each way out passes `LiveExit::Begin`, so only
 * the first to get there changes the scene. A failed start waits for the OK of a popup, while a
 * failed reconnect leaves by itself after a delay.
 */
#include "shell/settings/streaming_scene.h"

#include <charconv>

#include <fmt/format.h>

#include "core/log/live_debug.h"
#include "core/popups/popup_director.h"
#include "core/scenes/scene_manager.h"
#include "core/visit/in_game_option.h"
#include "live/controls/in_game_user_control_setupper.h"
#include "live/exits/exit_scenes.h"
#include "live/exits/live_exit.h"
#include "platform/input/input.h"
#include "platform/render/renderers/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/view/camera.h"
#include "platform/room/sync_time_manager.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/scene_object.h"
#include "realtime/connection/real_time_server_connector.h"
#include "realtime/diagnostics/fps_sender.h"
#include "realtime/protocol/network_constants.h"
#include "realtime/roles/role_manager.h"
#include "realtime/roles/room_setupper_util.h"
#include "service/analytics/analytics.h"
#include "shell/start/mobile_scene_changer.h"

namespace selvik {
namespace {

/// The test room's name is a number; anything else asks for room 0, and the room server's answer decides.
std::uint64_t RoomIdOf(const std::string& name) {
    // The whole name has to be consumed as digits: "42" gives 42, while "42a", "-1", an empty name
    // and a number too large for 64 bits give 0.
    std::uint64_t roomId = 0;
    const auto* end = name.data() + name.size();
    const auto [ptr, error] = std::from_chars(name.data(), end, roomId);
    return error == std::errc{} && ptr == end ? roomId : 0;
}

void GoToUserMain() {
    // The back key, a failed connection and a lost one may all come at once; the scene changes only once.
    if (!LiveExit::Begin()) return;
    MobileSceneChanger::Instance().GoToUserMainScene(true);
}

}  // namespace

Routine StreamingSceneController::Initialize(IParam param) {
    co_await BaseSceneController::Initialize(param);

    Screen::SetFullScreen(true);
    // The network objects come before `connectingRealtimeServer`, which dereferences the
    // connector's instance without a test.
    ZrkNetworkCore::CreateZrkManager(false);
    SyncTimeManager::Initialize(false);
    RealTimeServerConnector::Create();
    const auto* given = param.As<LiveSceneParam>();
    // A scene opened without options gets a default set, so that `Option()` can be dereferenced
    // below and in the connecting step.
    InGameOptionObject::Create<InGameOptionObject>(given && given->InGameOption ? given->InGameOption
                                                                                : std::make_shared<InGameOption>());
    const auto& option = *InGameOptionObject::Option();
    // A missing type counts as `Swipe`, for the log and the controls alike; `returnMainPage`
    // likewise treats it as not `BothEye`.
    const auto vrType = option.VRType.value_or(VRType::Swipe);
    Analytics::LogStreamingCheck(vrType);

    const auto result = co_await connectingRealtimeServer();
    // Setup ends here on failure: no controls are built and the back key is not watched, which
    // leaves the popup's OK as the way back.
    if (!result.Success()) {
        Analytics::LogStreamingCheckError(result.error);
        backToHomeWithDialog();
        co_return;
    }

    auto& connector = *RealTimeServerConnector::Instance();
    // Switched on only after the join, since up to then `connectingRealtimeServer` counts and
    // repeats the tries itself.
    connector.SetEnableAutoReconnect(true);
    RoomSetupperCommonProcess::commonInitialize("Prefabs/Error/MobileInGameErrorDialogManager",
                                                "チケット一覧に戻ります");
    connector.ReconnectFailedCallback.Add([this] { onReconnectFailed(); }).AddTo(*this);
    // These values stand if the scene has no main camera.
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    if (auto* camera = Camera::Main()) {
        position = camera->Owner().transform.Position();
        rotation = camera->Owner().transform.Rotation();
        // The seat's camera only marks the place; the rig's own camera watches from there.
        camera->Owner().SetActive(false);
    }
    co_await InGameUserControlSetupper::SetUp({.position = position, .rotation = rotation, .vrType = vrType});
    FPSSender::Create(true);
    // Started last, so this loop does not act on a back press while the scene is still connecting
    // or building its controls.
    StartRoutine(WatchBackKey());
}

// Connects and then joins, with up to three tries for each stage, and returns the result of the
// last try made. Connecting is repeated at once, whereas joining pauses between tries: three
// failed joins log TRY1 to TRY3 and wait twice for 3 seconds, 6 in all, as no pause follows the
// last.
Task<StepResult<NoContent>> StreamingSceneController::connectingRealtimeServer() {
    const auto& option = *InGameOptionObject::Option();
    auto& connector = *RealTimeServerConnector::Instance();
    StepResult<NoContent> result;
    for (int tries = 0; tries < CONNECT_TRY;) {
        // The test is of the plain TCP transport, whatever the venue content would choose.
        result = co_await connector.ConnectServer(option.ServerHost.value_or(""), option.ServerPort, false);
        if (result.Success()) break;
        ++tries;
        LiveDebug::LogError(fmt::format("TRY{}:{}", tries, result.error));
    }
    // Without a connection the join is not tried, and the caller gets the last connection error.
    if (!result.Success()) co_return result;

    const auto roomId = RoomIdOf(option.JoinRoomName.value_or(""));
    for (int tries = 0; tries < CONNECT_TRY;) {
        // Built anew for each try, because the call below moves it away.
        JoinPlayerSettings join{.m_playerId = static_cast<std::uint32_t>(option.PlayerID),
                                .m_parameters = {{CommonConstants::PLAYER_CUSTOM_PROPERTY_ROLE,
                                                  static_cast<std::int32_t>(RoleManager::Instance().CurrentIndex)}},
                                .m_ticket = option.RoomTicket};
        result = co_await connector.JoinRoom(roomId, std::move(join));
        if (result.Success()) break;
        ++tries;
        LiveDebug::LogError(fmt::format("TRY{}:{}", tries, result.error));
        if (tries < CONNECT_TRY) co_await Seconds(JOIN_RETRY_SECONDS);
    }
    co_return result;
}

Routine StreamingSceneController::WatchBackKey() {
    while (true) {
        co_await NextFrame();
        // While a popup is open the back key is left alone here; otherwise every press would
        // request a further confirmation.
        if (Input::WasBackPressed() && !PopupDirector::Instance().IsShowPopup()) returnMainPage();
    }
}

// In `BothEye` the scene changes at once, without a question. The other views ask first, and there
// `LiveExit::Begin` is called only from the OK action, so cancelling does not use up the one exit.
void StreamingSceneController::returnMainPage() {
    const auto* option = InGameOptionObject::Option();
    if (option && option->VRType == VRType::BothEye) {
        if (!LiveExit::Begin()) return;
        SelvikSceneManager::Instance().ChangeScene<RemoveHMDSceneController>({}, true);
        return;
    }
    PopupDirector::Instance().CreatePopup(
        {.Body = BACK_CONFIRM_MESSAGE, .ButtonLabel1 = "OK", .Action1 = GoToUserMain, .ButtonLabel2 = "キャンセル"});
}

void StreamingSceneController::backToHomeWithDialog() {
    PopupDirector::Instance().CreatePopup(
        {.Body = CONNECT_FAILED_MESSAGE, .ButtonLabel1 = "OK", .Action1 = GoToUserMain});
}

// The callback itself cannot wait, so the delay runs in a routine of its own.
void StreamingSceneController::onReconnectFailed() { StartRoutine(backToHomeImple()); }

// Leaves after 3 seconds without a tap, unless another exit has begun in the meantime.
Routine StreamingSceneController::backToHomeImple() {
    co_await Seconds(BACK_TO_HOME_SECONDS);
    GoToUserMain();
}

// Covers renderers that are inactive at the start too, and skips slots for which no material is
// returned.
void StreamingMaterialChanger::OnStart() {
    for (auto* renderer : Owner().GetComponentsInChildren<Renderer>(Inactive::Include))
        for (int slot = 0; slot < renderer->MaterialCount(); ++slot)
            if (const auto material = renderer->OwnMaterial(slot)) material->SetMainColor(Color::White());
}

}  // namespace selvik
