#pragma once

#include "sample_content/output.h"

namespace sample_content {

/// The ballad's loudness, as Spectrum/Ballad.txt of each sample title, for the halo that breathes with the song.
void WriteBalladSpectrum(const Output& output);

}  // namespace sample_content
