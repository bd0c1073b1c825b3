/*
 * Connects the room to the greeting's state machine. Initialize creates the transmit step and
 * registers the states, which work on the shared data container and that step. Changed room
 * parameters and later state changes run InfoUpdate, which hands a fresh reading of the room to
 * the current state. Room events bypass that reading: a message is shown and darkens the view, and
 * a kick changes the state directly. When the connector asks for an error to be cleared, the voice
 * object is made again, and a failure there leads home.
 */
#include "live/greeting/greeting_audience_controller.h"

#include "core/log/live_debug.h"
#include "core/popups/popup_director.h"
#include "core/scenes/scene_manager.h"
#include "core/visit/in_game_option.h"
#include "live/exits/exit_scenes.h"
#include "live/exits/live_exit.h"
#include "live/greeting/greeting_dummy_audience_controller.h"
#include "live/greeting/greeting_states.h"
#include "live/greeting/greeting_voice_chat_controller_imple.h"
#include "live/room_status/mobile_layer_mask_define.h"
#include "platform/render/view/camera.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/scene_object.h"
#include "realtime/connection/real_time_server_connector.h"
#include "realtime/protocol/network_constants.h"
#include "realtime/protocol/room_data_extension.h"
#include "realtime/protocol/room_rpc_event_receiver.h"
#include "service/shell/shell_interfaces.h"

namespace selvik {
namespace {

using NetworkConstants::RoomEventCode;

// Without an option the answer is false, so messages and errors take the dialog route.
bool IsHeadsetView() {
    const auto* option = InGameOptionObject::Option();
    return option && option->VRType == VRType::BothEye;
}

}  // namespace

void GreetingAudienceController::Initialize(GreetingMode mode) {
    auto& voiceChat = Owner().AddComponent<GreetingVoiceChatControllerImple>();
    voiceChat.SetUp(GetTransform(), *this);
    // The set-up is started but not awaited, so the states below are registered without waiting
    // for its end.
    voiceChat.StartRoutine(voiceChat.SetupZrkNetworkVoice());
    Initialize(mode, GreetingVoiceChatOf(&voiceChat));
}

void GreetingAudienceController::Initialize(GreetingMode mode, std::shared_ptr<IGreetingVoiceChat> voiceChat) {
    dataContainer.greetingMode = mode;
    if (!GreetingDummyAudienceController::Instance) GreetingDummyAudienceController::Create();
    // Has to exist before the states, since three of them are given a reference to it.
    transmitStep = std::make_unique<GreetingTransmitStep>(std::move(voiceChat));
    auto& data = dataContainer;
    stateManager.RegisterState(std::make_unique<GreetingInitialization>(stateManager, data, *this));
    stateManager.RegisterState(std::make_unique<GreetingWaitingOperator>(stateManager, data, *this));
    stateManager.RegisterState(std::make_unique<GreetingWaitingMyOrder>(stateManager, data));
    stateManager.RegisterState(std::make_unique<GreetingMyOrder>(stateManager, data, *this, *transmitStep));
    stateManager.RegisterState(
        std::make_unique<GreetingEnding>(stateManager, mode, data.greetingParam(), *transmitStep));
    stateManager.RegisterState(std::make_unique<GreetingKicked>(stateManager, *transmitStep));
    // The callback is set only after this change, so entering Initialization does not read the
    // room through it.
    stateManager.ChangeState(MobileGreetingState::Initialization);
    // Every later state reads the room at once, so one reading may carry the user through several states.
    stateManager.SetChangeStateCallback([this](MobileGreetingState) { InfoUpdate(); });
}

void GreetingAudienceController::OnStart() {
    // Saved before CheckDarkMode can replace the mask, since ApplyDarkMode restores this value
    // when the room is light. The initial -1 has every bit set, so without a camera here the light
    // view would draw every layer.
    if (const auto* camera = Camera::Main()) defaultCullingMask = camera->cullingMask;
    CheckDarkMode();
    RoomRPCEventReceiver::OnEventCall()
        .Add([this](std::uint8_t code, const RoomValue& content) { OnReceive(code, content); })
        .AddTo(*this);
    if (auto* connector = RealTimeServerConnector::Instance())
        connector->ErrorClearRequest.Add([this] { StartRoutine(RemakeVoiceChat()); }).AddTo(*this);
}

void GreetingAudienceController::OnJoinedRoom() {
    ZrkBehaviour::OnJoinedRoom();
    CheckDarkMode();
}

void GreetingAudienceController::OnRoomParameterChanged(const std::vector<std::string>& changedKeys) {
    ZrkBehaviour::OnRoomParameterChanged(changedKeys);
    InfoUpdate();
    CheckDarkMode();
}

void GreetingAudienceController::InfoUpdate() {
    stateManager.UpdateRoomStatus(GreetingRoomParam::Read(ZrkNetworkCore::Room()));
}

void GreetingAudienceController::CheckDarkMode() {
    // The operator's message darkens the venue for good.
    if (greetingMessageController.IsShowing()) return;
    // A room without this parameter counts as light.
    const bool dark = RoomDataExtension::GetCustomParameterValue<bool>(
        ZrkNetworkCore::Room(), NetworkConstants::CUSTOM_KEY_DARK_MODE_INDEX, false);
    // An empty optional equals neither true nor false, so the first check that gets here applies a
    // mask even in a light room.
    if (isDark == dark) return;
    ApplyDarkMode(dark);
}

void GreetingAudienceController::ApplyDarkMode(bool dark) {
    isDark = dark;
    auto* camera = Camera::Main();
    if (!camera) return;
    camera->cullingMask =
        dark ? MobileLayerMaskDefine::MaskUI | MobileLayerMaskDefine::MaskIgnoreDarkMode : defaultCullingMask;
}

void GreetingAudienceController::OnReceive(std::uint8_t eventCode, const RoomValue& content) {
    switch (static_cast<RoomEventCode>(eventCode)) {
        case RoomEventCode::GreetingMessage: {
            const auto* message = content.Get<std::string>();
            if (!message) {
                LiveDebug::LogError("グリーティング", "An operator message that is not a text was ignored");
                return;
            }
            // While one message is showing, later ones are dropped and do not replace it.
            if (greetingMessageController.IsShowing()) return;
            if (IsHeadsetView()) {
                greetingMessageController.ShowVRMessage(*message);
            } else {
                greetingMessageController.ShowDialogMessage(*message);
            }
            // Called directly, because CheckDarkMode returns early once the message is showing.
            ApplyDarkMode(true);
            return;
        }
        case RoomEventCode::Kick:
            // Taken from whichever state is current, without waiting for a reading of the room.
            stateManager.ChangeState(MobileGreetingState::Kicked);
            return;
        default:
            return;
    }
}

Routine GreetingAudienceController::RemakeVoiceChat() {
    // Before Initialize there is no voice to make again.
    if (!transmitStep) co_return;
    const auto* option = InGameOptionObject::Option();
    const auto response = std::make_shared<SelvikApiResponse<api::JsonValue>>();
    co_await transmitStep->VoiceChat().CreateGreetingVoiceChatMobileObject(response, option ? option->EventID : 0);
    if (!response->Success()) {
        LiveDebug::LogError("CreateGreetingVoiceChatMobileObject Error From API");
        ReturnToHomeForError();
        co_return;
    }
    // Read after the wait, because the turn may have begun or ended while the object was being
    // made. Outside the user's turn the new voice is not started here.
    if (stateManager.CurrentState() == MobileGreetingState::MyOrder) {
        co_await transmitStep->Start();
        // Unless the turn ended while the new voice was still being pointed at the performers.
        if (stateManager.CurrentState() == MobileGreetingState::MyOrder) OnRemakeInMyOrder::Instance().PublishGlobal();
    }
    // The room may have changed during the waits, so the current state gets a fresh reading.
    InfoUpdate();
}

void GreetingAudienceController::ReturnToHomeForError() {
    // Comes before the exit test, so the transmission stops even when another exit is already
    // under way.
    if (transmitStep) transmitStep->Stop();
    // One error exit is enough, whichever error came first.
    if (isReturningHome || !LiveExit::Begin()) return;
    // Set only once LiveExit has granted the exit. A later call then returns before asking again,
    // so neither a second popup nor a second scene change follows.
    isReturningHome = true;
    if (IsHeadsetView()) {
        SelvikSceneManager::Instance().ChangeScene<RemoveHMDSceneController>(
            RemoveHMDSceneParam{.Message = ERROR_MESSAGE}, true);
        return;
    }
    PopupDirector::Instance().CreatePopup({.Body = ERROR_MESSAGE, .ButtonLabel1 = "OK", .Action1 = [] {
                                               // Looked up when the button is tapped, not when the
                                               // popup is made, since the scene changer may be gone
                                               // by then.
                                               if (const auto changer = LiveSceneChanger::Instance())
                                                   changer->GoToUserMainScene(true);
                                           }});
}

}  // namespace selvik
