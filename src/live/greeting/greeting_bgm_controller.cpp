/*
 * Both calls go to the shared SoundManager and nothing is kept here, so stopping needs no record
 * of the tune that was picked.
 */
#include "live/greeting/greeting_bgm_controller.h"

#include "core/sound/external_sound_util.h"

namespace selvik {

void GreetingBGMController::PlayBGM() {
    const auto element = ExternalSoundUtil::GetRandomSoundElement(ExternalSoundType::LiveEventEnteringBGM, BGM_VOLUME);
    if (element) SoundManager::Instance().PlayBGM(element);
}

void GreetingBGMController::StopBGM() { SoundManager::Instance().StopBGM(FADE_OUT_SECONDS); }

}  // namespace selvik
