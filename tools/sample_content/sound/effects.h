#pragma once

#include "sample_content/output.h"

namespace sample_content {

/// The app's own sounds, as EmbeddedSound/NAME.wav.
void WriteSoundEffects(const Output& output);

}  // namespace sample_content
