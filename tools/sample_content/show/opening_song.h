#pragma once

#include <string>
#include <vector>

#include "sample_content/output.h"

namespace sample_content {

/// One frame of a prepared lip-sync list: its time from the clip's start and the five vowel weights, 0 to 1.
struct LipFrame {
    int msec = 0;
    float A = 0, I = 0, U = 0, E = 0, O = 0;
};

/// The bytes of a lip-sync list in the authoring tools' binary object format, as the client's reader takes it.
std::string EncodeLipSyncList(const std::vector<LipFrame>& frames);

/// Gives the opening song's bundle, in both titles, the dance for its performers' tracks and the lead's lip sync
/// "Lips/Opening", sung to the lyric line of the venue's caption.
void WriteOpeningSong(const Output& output);

}  // namespace sample_content
