#pragma once

#include <deque>
#include <optional>
#include <span>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/audio/sound_stream.h"
#include "platform/math/math.h"

namespace selvik {

/// OpenAL, mixing into memory. There is one at a time.
class SoundOutput {
public:
    static constexpr SoundFormat FORMAT{48000, 2};

    SoundOutput();
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    void Render(std::span<float> samples);

private:
    ALCdevice* device;
    ALCcontext* context;
};

/// Where a sound is, seen from the listener.
struct SoundPlace {
    Vec3 offset;
    float minDistance;
    float maxDistance;
};

/// One of OpenAL's sources, fed block by block. It must not outlive the output.
class OutputChannel {
public:
    OutputChannel();
    ~OutputChannel();
    OutputChannel(const OutputChannel&) = delete;
    OutputChannel& operator=(const OutputChannel&) = delete;

    /// False when OpenAL has no source left.
    bool IsValid() const { return source != 0; }
    /// The frames that were queued and are not mixed yet.
    int Backlog();
    /// All blocks of a channel have one format. One channel is placed in space, two go straight to the speakers.
    void Queue(std::span<const float> samples, SoundFormat format);
    void Configure(float gain, const std::optional<SoundPlace>& place);
    void SetRunning(bool running);

private:
    struct Block {
        ALuint buffer;
        int frames;
    };

    ALint Get(ALenum property) const;

    ALuint source = 0;
    std::deque<Block> queued;
    std::vector<ALuint> spare;
};

}  // namespace selvik
