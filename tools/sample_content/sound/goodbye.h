#pragma once

#include "sample_content/output.h"
#include "sample_content/sound/sound.h"

namespace sample_content {

/// A performer singing "またね" (see you) to the fan as the send-off ends: three warm notes, falling to rest.
Sound GoodByeVoice();

/// It as ExternalSounds/goodbye_voice.wav of each sample title, the send-off's good-bye voice.
void WriteGoodByeVoice(const Output& output);

}  // namespace sample_content
