#include "core/scenes/scene_manager.h"
#include "core/visit/in_game_option.h"
#include "live/controls/in_game_ui_root.h"
#include "live/controls/in_game_user_control_setupper.h"
#include "live/exits/exit_scenes.h"
#include "live/exits/live_exit.h"
#include "live/greeting/greeting_audience_position_controller.h"
#include "live/greeting/greeting_bgm_controller.h"
#include "live/greeting/greeting_dummy_audience_controller.h"
#include "live/greeting/greeting_fader.h"
#include "live/greeting/greeting_info_board.h"
#include "live/greeting/greeting_notify.h"
#include "live/greeting/greeting_return_home_util.h"
#include "live/greeting/greeting_states.h"
#include "platform/base/clock.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/search.h"
#include "presentation/lights/image_fader.h"
#include "realtime/protocol/room_data_extension.h"
#include "realtime/voice/greeting_voice_chat.h"
#include "service/analytics/analytics.h"

namespace selvik {
namespace {

constexpr float OPERATOR_VOICE_FADE_SECONDS = 0.5f;
constexpr float PRIVATE_TALK_FADE_SECONDS = 2;

std::optional<VRType> ViewType() {
    const auto* option = InGameOptionObject::Option();
    return option ? option->VRType : std::nullopt;
}

/// None for one that goes with the controls of a view-mode switch.
RemainingTimeUI* Usable(RemainingTimeUI* gauge) {
    return gauge && !gauge->Owner().IsBeingDestroyed() ? gauge : nullptr;
}

void HideDummy() {
    if (const auto dummy = GreetingDummyAudienceController::Instance) dummy->Hide();
}

/// Through black; at once when the venue has no fader.
void FadeToBlack(float seconds, std::function<void()> then) {
    if (auto* fader = GreetingViewFader()) return fader->FadeOut(seconds, std::move(then));
    then();
}

}  // namespace

void GreetingMyOrder::OnEnter() {
    const auto* option = InGameOptionObject::Option();
    // Without a chosen view the fan watches in the swipe view, as the greeting's start-up sets it up.
    Analytics::LogStartGreetingEvent(option ? option->EventID : 0, dataContainer.MyData().serialNumber,
                                     ViewType().value_or(VRType::Swipe));
    HideDummy();
    if (const auto board = GreetingInfoBoard::Instance) board->FadeOut();
    HideUi();
    GreetingBGMController::StopBGM();
    GreetingAudiencePositionController::MoveToMyTurnPosition(dataContainer.greetingParam());
    StartGauge();
    // A view-mode switch that was under way as the turn began, or that the fan starts during it, builds new controls.
    rebuilt = InGameUserControlSetupper::ControlsCreated::ReceiveGlobal([this] { TakeOverControls(); }).AddTo(owner);
    clock = owner.StartRoutine(KeepTalkClock());
    watch = owner.StartRoutine(WatchVoiceChat());
}

void GreetingMyOrder::OnLeave() {
    // A voice chat that becomes ready after the turn must not open the microphone, nor may a step that still waits.
    watch.Stop();
    transmit.Stop();
    clock.Stop();
    rebuilt.Dispose();
    // The gauge belongs to the turn: it must not stand over the good-bye, the end screen or the question home.
    if (Usable(remainingTimeUI.Get())) remainingTimeUI->StopTimer();
}

void GreetingMyOrder::HideUi() {
    if (auto* ui = FindComponent<InGameUIRoot>(Inactive::Include)) ui->HideUiForGreeting();
}

void GreetingMyOrder::StartGauge() {
    const auto* room = ZrkNetworkCore::Room();
    talk.have = RoomSeconds(room, GreetingRoomParam::KEY_TALK_TIME, 0);
    talk.remaining = RoomSeconds(room, GreetingRoomParam::KEY_TALK_REMAINING_TIME, talk.have);
    talk.paused = RoomDataExtension::GetCustomParameterValue<bool>(room, GreetingRoomParam::KEY_PAUSING, false);
    remainingTimeUI = FindComponent<RemainingTimeUI>(Inactive::Include);
    RunGauge();
}

void GreetingMyOrder::TakeOverControls() {
    HideUi();
    RunGauge();
}

void GreetingMyOrder::RunGauge() {
    if (!Usable(remainingTimeUI.Get())) {
        remainingTimeUI = Usable(InGameUserControlSetupper::timeUI.Get());
        for (auto* gauge : FindComponents<RemainingTimeUI>(Inactive::Include))
            if (!remainingTimeUI) remainingTimeUI = Usable(gauge);
    }
    if (!remainingTimeUI) return;
    remainingTimeUI->SetHaveTime(talk.have);
    remainingTimeUI->SetRemainingTime(talk.remaining);
    remainingTimeUI->SetPause(talk.paused);
    remainingTimeUI->StartTimer();
}

Routine GreetingMyOrder::KeepTalkClock() {
    while (true) {
        co_await NextFrame();
        if (Usable(remainingTimeUI.Get())) {
            talk = {remainingTimeUI->HaveTime(), remainingTimeUI->RemainingTime(), remainingTimeUI->IsPause()};
        } else if (!talk.paused) {
            talk.remaining -= static_cast<float>(Clock::Delta());
        }
    }
}

Routine GreetingMyOrder::WatchVoiceChat() {
    auto& voiceChat = transmit.VoiceChat();
    co_await Until([&voiceChat] { return voiceChat.IsInitialized(); });
    transmit.Start();
    GreetingNotify::SoundAndVibration();
}

void GreetingMyOrder::UpdateRoomStatus(GreetingRoomParam param) {
    if (param.RoomState == GreetingState::Interval || param.SerialNumber != dataContainer.MySerialNumber()) {
        transmit.Stop();
        stateManager.ChangeState(MobileGreetingState::Ending);
    }
    // Resuming restarts the talk from full, unless the operator keeps what was left.
    if (talk.paused && !param.IsPause && !param.IsKeepRemainingTime)
        talk.have = talk.remaining = static_cast<float>(param.TalkLengthSeconds);
    talk.paused = param.IsPause;
    if (Usable(remainingTimeUI.Get())) {
        if (remainingTimeUI->IsPause() && !param.IsPause && !param.IsKeepRemainingTime)
            remainingTimeUI->SetHaveTime(static_cast<float>(param.TalkLengthSeconds));
        remainingTimeUI->SetPause(param.IsPause);
    }
    const bool announces = param.IsEnabledOperatorAnnounce();
    if (announces != prevIsEnableOperatorAnnounce) {
        if (const auto board = GreetingInfoBoard::Instance) {
            if (announces) {
                board->SetOperatorMessage(param.OperatorAnnounce);
                board->FadeIn();
            } else {
                board->FadeOut();
            }
        }
        prevIsEnableOperatorAnnounce = announces;
    }
}

void GreetingEnding::OnEnter() {
    transmit.Stop();
    HideDummy();
    for (auto* voice : FindComponents<GreetingVoiceChatOperatorObject>())
        voice->DoVoiceFadeOut(OPERATOR_VOICE_FADE_SECONDS);
    if (mode == GreetingMode::PrivateTalk)
        return FadeToBlack(PRIVATE_TALK_FADE_SECONDS, GreetingReturnHomeUtil::ChangeToEndScene);
    GreetingReturnHomeUtil::FinishEvent(greetingParam, [] {
        if (const auto dummy = GreetingDummyAudienceController::Instance) dummy->Show();
    });
}

void GreetingKicked::OnEnter() {
    // A kick may come during a turn, or while a step after a reconnection still waits to transmit.
    transmit.Stop();
    HideDummy();
    FadeToBlack(FADE_SECONDS, [view = ViewType()] {
        if (!LiveExit::Begin()) return;
        if (view == VRType::BothEye) {
            SelvikSceneManager::Instance().ChangeScene<RemoveHMDSceneController>(
                RemoveHMDSceneParam{.Message = "通信エラーが発生しました\n画面タップでチケット一覧に戻ります"}, true);
        } else {
            SelvikSceneManager::Instance().ChangeScene<InGameKicked2dSceneController>(
                InGameKicked2dSceneParam{.Message = "通信エラーが発生しました\nチケット一覧に戻ります"}, true);
        }
    });
}

}  // namespace selvik
