#pragma once

#include "sample_content/output.h"

namespace sample_content {

/// Gives the welcome live's bundle, in both titles, the dance "Animation/Dance", its song "Song.wav" and the lead
/// singer's mouth "Sing", which opens on each sung note.
void WriteWelcomeSong(const Output& output);

}  // namespace sample_content
