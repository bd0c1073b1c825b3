#pragma once

#include <atomic>

#include "platform/audio/internal/output.h"
#include "platform/audio/sound_clip.h"

namespace selvik {

class SceneObject;

/// One run through a clip. The main thread owns it, and the mixer feeds it to the output for as long as it exists.
class Playback {
public:
    struct Controls {
        float gain = 1;
        bool loop = false;
        bool paused = false;
        std::optional<SoundPlace> place;
    };

    /// It passes through the filters of `object`.
    Playback(std::shared_ptr<const SoundClip> clip, std::int64_t firstFrame, const SceneObject& object,
             const Controls& controls);
    ~Playback();

    void Set(const Controls& value);
    bool HasEnded() const { return ended; }
    /// The frame that is being heard.
    std::int64_t Position() const { return position; }
    /// Adds the first channel's samples that lead up to `Position`.
    void AddRecent(std::span<float> samples) const;

    // For the mixer, which holds its lock.
    void Feed();
    void ReleaseChannel();

private:
    int QueueBlock();
    void Remember(std::span<const float> samples);

    const std::shared_ptr<const SoundClip> clip;
    const SceneObject& object;
    Controls controls;
    std::optional<OutputChannel> channel;
    bool channelIsPlaced = false;
    /// The next frame to queue, `backlog` ahead of `position`.
    std::int64_t cursor;
    int backlog = 0;
    std::atomic<std::int64_t> position;
    std::atomic<bool> ended = false;
    std::vector<float> block;
    /// A ring of what was queued.
    std::vector<float> history;
    std::int64_t remembered = 0;
};

}  // namespace selvik
