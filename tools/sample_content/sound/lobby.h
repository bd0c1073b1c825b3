#pragma once

#include "sample_content/output.h"

namespace sample_content {

/// The music that loops in the venue between the shows, while fans wait for their turn, as
/// ExternalSounds/lobby_loop.wav of each sample title.
void WriteLobbyMusic(const Output& output);

}  // namespace sample_content
