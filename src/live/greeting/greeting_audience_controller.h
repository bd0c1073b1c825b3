#pragma once

#include <memory>
#include <optional>

#include "core/broker/broker_message.h"
#include "live/greeting/greeting_audience_data_container.h"
#include "live/greeting/greeting_message_controller.h"
#include "live/greeting/greeting_mode.h"
#include "live/greeting/greeting_state_manager.h"
#include "live/greeting/greeting_turn_voice.h"
#include "platform/room/zrk_behaviour.h"

namespace selvik {

/// Runs a greeting event for the user in the room: reads the operator's room parameters into a snapshot on every
/// change and hands it to the current state of the greeting's state machine. It also shows the operator's message
/// (room event 33), obeys a kick (32), keeps the room's dark mode and makes the user's voice object again after a
/// reconnection.
class GreetingAudienceController : public ZrkBehaviour {
public:
    /// The user's turn was made again after a reconnection.
    struct OnRemakeInMyOrder : BrokerMessage<OnRemakeInMyOrder> {};

    static constexpr char ERROR_MESSAGE[] = "通信エラーが発生しました\nチケット一覧に戻ります";

    /// Once, right after the component was added to its new object "GreetingAudienceController".
    void Initialize(GreetingMode mode);
    /// The same with a voice chat of the caller's own in place of the one that `Initialize` adds and sets up.
    void Initialize(GreetingMode mode, std::shared_ptr<IGreetingVoiceChat> voiceChat);
    /// The way out after a connection error: the headset scene in the headset view, else a popup that leads home.
    void ReturnToHomeForError();

    /// Initialization until `Initialize`.
    MobileGreetingState CurrentState() const { return stateManager.CurrentState(); }
    GreetingAudienceDataContainer& DataContainer() { return dataContainer; }

protected:
    void OnJoinedRoom() override;
    void OnRoomParameterChanged(const std::vector<std::string>& changedKeys) override;

private:
    void OnStart() override;

    /// Reads the room and hands the reading to the current state.
    void InfoUpdate();
    void CheckDarkMode();
    void ApplyDarkMode(bool dark);
    void OnReceive(std::uint8_t eventCode, const RoomValue& content);
    Routine RemakeVoiceChat();

    GreetingAudienceDataContainer dataContainer;
    GreetingStateManager stateManager;
    std::unique_ptr<GreetingTransmitStep> transmitStep;
    std::optional<bool> isDark;
    std::int32_t defaultCullingMask = -1;
    GreetingMessageController greetingMessageController;
    bool isReturningHome = false;
};

}  // namespace selvik
