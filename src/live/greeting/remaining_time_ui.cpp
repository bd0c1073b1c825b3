#include "live/greeting/remaining_time_ui.h"

#include "live/greeting/greeting_audience_controller.h"
#include "live/greeting/greeting_room_param.h"
#include "platform/base/clock.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/transform.h"
#include "platform/streams/timers.h"
#include "realtime/protocol/room_data_extension.h"

namespace selvik {
namespace {

// Before the gauge of the headset view, to the right of the stage and turned towards the seat.
constexpr Vec3 POSITION_FOR_3D{2.679f, 0.894f, -1.161f};
constexpr float SCALE_FOR_3D = 0.003f;
constexpr Vec3 ROTATION_FOR_3D{0, 90, 0};

}  // namespace

void RemainingTimeUI::SettingUIParams(VRType vrType) {
    auto& transform = GetTransform();
    if (vrType == VRType::BothEye) {
        if (canvas) canvas->SetMode(CanvasMode::World);
        transform.SetPosition(Vec3(0));
        transform.SetLocalPosition(POSITION_FOR_3D);
        transform.SetLocalScale(Vec3(SCALE_FOR_3D));
        transform.SetLocalRotation(FromEuler(ROTATION_FOR_3D));
    } else {
        if (canvas) canvas->SetMode(CanvasMode::Overlay);
        transform.SetLocalPosition(Vec3(0));
    }
}

void RemainingTimeUI::SetHaveTime(float seconds) {
    haveTimeSec = seconds;
    remainingTimeSec = seconds;
}

void RemainingTimeUI::OnStart() {
    // A reconnection makes the turn again with what the room says is left of it, also on a gauge that was made
    // after the turn had begun and has not counted yet.
    GreetingAudienceController::OnRemakeInMyOrder::ReceiveGlobal(
        [this](const GreetingAudienceController::OnRemakeInMyOrder&) { RestartFromRoom(); })
        .AddTo(*this);
}

void RemainingTimeUI::StartTimer() {
    if (root) root->SetActive(true);
    countdown.Dispose();
    countdown = EveryFrame().Subscribe([this] { Tick(); }).AddTo(*this);
}

void RemainingTimeUI::StopTimer() {
    countdown.Dispose();
    if (root) root->SetActive(false);
}

void RemainingTimeUI::RestartFromRoom() {
    const auto* room = ZrkNetworkCore::Room();
    remainingTimeSec = RoomSeconds(room, GreetingRoomParam::KEY_TALK_REMAINING_TIME, 0);
    isPause = RoomDataExtension::GetCustomParameterValue<bool>(room, GreetingRoomParam::KEY_PAUSING, false);
    StartTimer();
}

float RemainingTimeUI::Fill() const {
    if (haveTimeSec <= 0) return 1;
    return Clamp01(1 - remainingTimeSec / haveTimeSec);
}

void RemainingTimeUI::Tick() {
    if (isPause) return;
    remainingTimeSec -= static_cast<float>(Clock::Delta());
    const float fill = Fill();
    if (timeGuageImage) timeGuageImage->SetFill(fill);
    // Turned in the gauge's own plane, which in the headset view is itself turned towards the seat.
    if (timeHand) timeHand->transform.SetRotation(GetTransform().Rotation() * FromEuler(Vec3(0, 0, -360 * fill)));
    if (remainingTimeSec <= 0) {
        countdown.Dispose();
        TimeZeroEvent::Instance().PublishGlobal();
    }
}

}  // namespace selvik
