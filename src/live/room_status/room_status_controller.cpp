/*
 * Applies the room's custom parameters to the local scene. Joining the room and a parameter change
 * both lead to the same full check, which rereads the values and compares board status, dark mode
 * and music name with those applied last, so a repeated check does not rebuild the board or
 * restart the music. The leave request and the interaction lock keep no such memory and are acted
 * on at each check. The music source has to exist before the first check, which is why
 * initialisation adds it first.
 */
#include "live/room_status/room_status_controller.h"

#include "core/sound/external_sound_util.h"
#include "live/room_status/information_in_live_controller.h"
#include "live/room_status/mobile_layer_mask_define.h"
#include "platform/render/view/camera.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"
#include "realtime/protocol/room_data_extension.h"

namespace selvik {
namespace {

template <class T>
T RoomValueOf(std::string_view key, T defaultValue = T()) {
    return RoomDataExtension::GetCustomParameterValue<T>(ZrkNetworkCore::Room(), key, std::move(defaultValue));
}

}  // namespace

Ref<RoomStatusController> RoomStatusController::CreateAndInitialize() {
    auto& controller = SceneObject::Create("RoomStatusController").AddComponent<RoomStatusController>();
    controller.Initialize();
    return &controller;
}

bool RoomStatusController::IsDisableInteractionButton() {
    return RoomValueOf<bool>(NetworkConstants::CUSTOM_KEY_DISABLE_USER_COMMENT_UI, false);
}

void RoomStatusController::UpdateInteractionButtonState() {
    OnReceiveDisableInteractionUi::Instance(IsDisableInteractionButton()).PublishGlobal();
}

void RoomStatusController::Initialize() {
    // isDark starts empty, so a first check with dark mode off writes this mask back to the
    // camera. Without this line it would write the field's initial -1, which turns on every layer.
    if (const auto* camera = Camera::Main()) currentCullingMask = camera->cullingMask;
    bgmSource = &Owner().AddComponent<SoundSource>();
    bgmSource->loop = true;
    Check();
}

void RoomStatusController::Check() {
    CheckInformationInLive();
    CheckDarkMode();
    CheckBGM();
    // Asked again on every check while the room keeps the flag set; the countdown itself lets only the first exit go.
    if (RoomValueOf<bool>(NetworkConstants::CUSTOM_KEY_LEAVE_USERS, false) && requestLeave) requestLeave();
    UpdateInteractionButtonState();
}

void RoomStatusController::CheckInformationInLive() {
    const auto status =
        RoomValueOf<InLiveStatus>(NetworkConstants::CUSTOM_KEY_INFORMATION_IN_LIVE_INDEX, InLiveStatus::None);
    // liveStatus starts empty, which differs even from None, so the first check builds a board in
    // any case.
    if (liveStatus == status) return;
    liveStatus = status;
    if (informationInLiveObject) informationInLiveObject->Owner().Destroy();
    informationInLiveObject = InformationInLiveController::CreateAndInitialize(status);
}

void RoomStatusController::CheckDarkMode() {
    const auto dark = RoomValueOf<bool>(NetworkConstants::CUSTOM_KEY_DARK_MODE_INDEX, false);
    if (isDark == dark) return;
    isDark = dark;
    auto* camera = Camera::Main();
    if (!camera) return;
    if (dark) {
        // Saved at the moment of switching, so changes made to the mask since start-up come back
        // when dark mode ends.
        currentCullingMask = camera->cullingMask;
        camera->cullingMask = MobileLayerMaskDefine::MaskUI | MobileLayerMaskDefine::MaskIgnoreDarkMode;
    } else {
        camera->cullingMask = currentCullingMask;
    }
}

void RoomStatusController::CheckBGM() {
    const auto name = RoomValueOf<std::string>(NetworkConstants::CUSTOM_KEY_PLAYING_BGM);
    if (name == prevPlayBGM) return;
    if (name.empty()) {
        bgmFade.Kill();
        bgmFade =
            Tweens::Volume(*bgmSource, 0, BGM_FADE_DURATION).WithEase(Ease::Linear).OnComplete([source = bgmSource] {
                if (source) source->Stop();
            });
    } else {
        // A name that the venue does not have is tried again at the next check.
        auto clip = ExternalSoundUtil::GetAudioClip(name);
        if (!clip) return;
        // A fade-out still in progress would otherwise keep lowering the volume and then stop the
        // source under the new clip.
        bgmFade.Kill();
        bgmSource->SetVolume(0);
        bgmSource->SetClip(std::move(clip));
        bgmSource->Play();
        bgmFade = Tweens::Volume(*bgmSource, TARGET_VOLUME, BGM_FADE_DURATION).WithEase(Ease::Linear);
    }
    // Reached only once the change was carried out; the early return above leaves the old name, so
    // the next check sees a difference again.
    prevPlayBGM = name;
}

}  // namespace selvik
