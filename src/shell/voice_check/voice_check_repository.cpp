/*
 * Answers about the running check come from the in-memory cache, while whether a check ever
 * succeeded is read from the preferences, so clearing the cache leaves that answer untouched.
 */
#include "shell/voice_check/voice_check_repository.h"

#include "platform/device/preferences.h"

namespace selvik {

using Cache = VoiceVolumeCheckResultCache;

void VoiceCheckRepository::SetVoiceVolumeCheckResult(bool value) { Cache::Instance().voiceVolumeCheckResult = value; }

bool VoiceCheckRepository::IsSucceededVoiceVolumeCheck() { return Cache::Instance().voiceVolumeCheckResult; }

bool VoiceCheckRepository::IsEverSucceededVoiceVolumeCheck() {
    // A device without a stored value counts as one that never succeeded.
    return Preferences::GetBool(Cache::EVER_SUCCEEDED_KEY, false);
}

void VoiceCheckRepository::SaveVoiceVolumeCheck(bool value) {
    Preferences::SetBool(Cache::EVER_SUCCEEDED_KEY, value);
    Preferences::Save();
}

void VoiceCheckRepository::SetCouldInputVoiceResult(bool value) { Cache::Instance().voiceInputCheckResult = value; }

bool VoiceCheckRepository::CouldInputVoice() { return Cache::Instance().voiceInputCheckResult; }

}  // namespace selvik
