/*
 * Buffers interleaved samples between `Add`, which appends what was decoded, and `Read`, which
 * copies them out at `cursor`. `RunAt` sets the playhead and moves the cursor there when the two
 * are too far apart. After `Seek`, `Read` gives nothing until both an `Add` and a `RunAt` have
 * come.
 */
#include "platform/video/internal/video_sound.h"

#include <algorithm>
#include <cmath>

namespace selvik {
namespace {

constexpr double MAX_DRIFT = 0.15;

// Rounds before counting channels, so that a position falls on the first channel: 0.5 gives 48000.
std::int64_t SamplesIn(double seconds) {
    return std::llround(seconds * VideoReader::SOUND_FORMAT.rate) * VideoReader::SOUND_FORMAT.channels;
}

}  // namespace

std::size_t VideoSound::Read(std::span<float> into) {
    const std::scoped_lock lock(mutex);
    if (!isRunning || !first) return 0;
    for (float& sample : into) {
        const std::int64_t index = cursor++ - *first;
        sample = index >= 0 && index < std::ssize(samples) ? samples[index] : 0;
    }
    return into.size();
}

void VideoSound::Seek(double time) {
    const std::scoped_lock lock(mutex);
    samples.clear();
    first.reset();
    playhead = cursor = SamplesIn(time);
    isRunning = false;
}

void VideoSound::Add(const VideoSamples& more) {
    const std::scoped_lock lock(mutex);
    if (!first) first = SamplesIn(more.time);
    for (const float sample : more.samples) samples.push_back(std::isfinite(sample) ? sample : 0);
    DropPlayed();
}

bool VideoSound::Reaches(double time) const {
    const std::scoped_lock lock(mutex);
    return first && *first + std::ssize(samples) >= SamplesIn(time);
}

void VideoSound::RunAt(double time) {
    const std::scoped_lock lock(mutex);
    playhead = SamplesIn(time);
    if (std::abs(cursor - playhead) > SamplesIn(MAX_DRIFT)) cursor = playhead;
    isRunning = true;
    if (first) DropPlayed();
}

void VideoSound::Hold() {
    const std::scoped_lock lock(mutex);
    isRunning = false;
}

void VideoSound::DropPlayed() {
    // Keeps 0.15 seconds behind the playhead, as the cursor may lag that far. `first` moves on
    // with what is erased, even when nothing is left, so the next `Add` lands in the right place.
    const auto count = std::clamp<std::int64_t>(playhead - SamplesIn(MAX_DRIFT) - *first, 0, std::ssize(samples));
    samples.erase(samples.begin(), samples.begin() + count);
    *first += count;
}

}  // namespace selvik
