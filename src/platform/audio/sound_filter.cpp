/*
 * Keeps a filter on the mixer's list for as long as it is enabled.
 */
#include "platform/audio/sound_filter.h"

#include "platform/audio/internal/mixer.h"

namespace selvik {

void SoundFilter::OnEnable() { Mixer::Get().Add(*this); }

void SoundFilter::OnDisable() { Mixer::Get().Remove(*this); }

}  // namespace selvik
