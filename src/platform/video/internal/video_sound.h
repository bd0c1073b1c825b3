#pragma once

#include <deque>
#include <mutex>

#include "platform/video/internal/video_reader.h"

namespace selvik {

/// A video's decoded sound around the playhead. It runs at the sound card's pace, and jumps only when that has drifted
/// away from the pictures. Safe on any thread.
class VideoSound : public SoundStream {
public:
    SoundFormat Format() const override { return VideoReader::SOUND_FORMAT; }
    std::size_t Read(std::span<float> into) override;

    /// Forgets what it holds.
    void Seek(double time);
    /// Each follows on the last. Only the time of the first since `Seek` counts.
    void Add(const VideoSamples& more);
    bool Reaches(double time) const;

    void RunAt(double time);
    /// Silent until the next `RunAt`.
    void Hold();

private:
    void DropPlayed();

    mutable std::mutex mutex;
    std::deque<float> samples;
    // All counted in samples from the start of the video.
    std::optional<std::int64_t> first;
    std::int64_t playhead = 0;
    std::int64_t cursor = 0;
    bool isRunning = false;
};

}  // namespace selvik
