#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/broker/broker_message.h"
#include "live/exits/leave_user_controller.h"
#include "platform/audio/sound_source.h"
#include "platform/room/zrk_behaviour.h"
#include "platform/tween/tween.h"
#include "realtime/protocol/network_constants.h"

namespace selvik {

class InformationInLiveController;

/// Reads what the operators steer through the room's parameters: the information board, dark mode, background
/// music, the leave request and the lock of the interaction interface.
class RoomStatusController : public ZrkBehaviour {
public:
    /// While the room locks the interaction interface. Published on every check.
    struct OnReceiveDisableInteractionUi : BrokerMessage<OnReceiveDisableInteractionUi, bool> {
        bool DisableInteractionUi() const { return param1; }
    };

    static constexpr float BGM_FADE_DURATION = 1;
    static constexpr float TARGET_VOLUME = 0.5f;

    /// A new scene object "RoomStatusController", initialised.
    static Ref<RoomStatusController> CreateAndInitialize();
    /// The room's "disable_user_ui"; false when missing.
    static bool IsDisableInteractionButton();
    /// Publishes `OnReceiveDisableInteractionUi` with that value.
    static void UpdateInteractionButtonState();

    /// Takes the main camera's mask, adds the music's source and applies the room's parameters.
    void Initialize();

    Ref<InformationInLiveController> InformationInLiveObject() const { return informationInLiveObject; }
    const Ref<SoundSource>& BgmSource() const { return bgmSource; }

    /// What a leave request does; the five-second countdown unless replaced.
    std::function<void()> requestLeave = [this] { leaveUserController.RequestLeave(); };

protected:
    void OnJoinedRoom() override { Check(); }
    void OnRoomParameterChanged(const std::vector<std::string>& /*changedKeys*/) override { Check(); }

private:
    void Check();
    void CheckInformationInLive();
    void CheckDarkMode();
    void CheckBGM();

    Ref<InformationInLiveController> informationInLiveObject;
    Ref<SoundSource> bgmSource;
    Tween bgmFade;
    std::int32_t currentCullingMask = -1;
    std::optional<InLiveStatus> liveStatus;
    std::optional<bool> isDark;
    std::string prevPlayBGM;
    LeaveUserController leaveUserController;
};

}  // namespace selvik
