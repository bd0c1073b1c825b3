#pragma once

#include "core/sound/sound_manager.h"

namespace selvik {

enum class ExternalSoundType {
    LiveEventEnteringBGM = 0,
    LiveEventLeavingBGM = 1,
    SendOffGoodByeVoice = 100,
    TalkEventGoodByeVoice = 101,
    LiveEventGoodByeVoice = 102
};

/// The sounds that come with the current title's content, as its `ExternalSounds` table lists them.
namespace ExternalSoundUtil {

/// Nothing unless the table has exactly that file name.
std::shared_ptr<SoundClip> GetAudioClip(std::string_view name);
/// Empty when there is none of that type.
SoundElement GetRandomSoundElement(ExternalSoundType type, float volume);
/// Loads them all now, so that none is decoded in the middle of a show.
void CacheSounds();

}  // namespace ExternalSoundUtil
}  // namespace selvik
