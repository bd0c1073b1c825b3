#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/sound_stream.h"

namespace selvik {

/// Records for as long as the stream that `Open` gives exists. One thread at a time reads it, or a source does through
/// `SoundClip::Streamed`. What is left unread for `MAX_BACKLOG` seconds is dropped.
///
/// When `Settings::microphoneFile` is set, that file is the only device, and it speaks at the pace of `Clock`.
namespace Microphone {

/// Every device is resampled to any rate in this range.
constexpr int MIN_RATE = 8000;
constexpr int MAX_RATE = 48000;
constexpr double MAX_BACKLOG = 0.5;

/// None when `Settings::allowMicrophone` is off.
std::vector<std::string> Devices();

/// One channel. An empty name is the default device. Logs why and gives nothing when it cannot be opened.
std::shared_ptr<SoundStream> Open(const std::string& device, int rate);

/// How many streams that `Open` gave are recording now: while any is, a phone shows that its microphone is on.
int OpenCount();

}  // namespace Microphone
}  // namespace selvik
