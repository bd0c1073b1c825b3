/*
 * Runs OpenAL as a loopback device, so that sources advance only while `Render` pulls samples. A
 * channel wraps one source and its queue of buffers. Its user calls `Backlog` first, which takes
 * back the played buffers, then `Queue` as needed, then `Configure` and `SetRunning`, which rely
 * on the state that `Backlog` has tidied. The constructor makes its context current, and the
 * channels' calls act on that context.
 */
#define AL_ALEXT_PROTOTYPES
#include "platform/audio/internal/output.h"

#include <algorithm>

#include <AL/alext.h>

#include "platform/base/log.h"

namespace selvik {

// The limiter is off, so sums above 1 reach `Render` as they are and are cut there.
SoundOutput::SoundOutput() : device(alcLoopbackOpenDeviceSOFT(nullptr)) {
    // clang-format off
    constexpr ALCint ATTRIBUTES[] = {
        ALC_FREQUENCY, FORMAT.rate,
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
        ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
        ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
        0};
    // clang-format on
    context = alcCreateContext(device, ATTRIBUTES);
    if (!context) Log::Error("OpenAL cannot be started, so there will be no sound");
    alcMakeContextCurrent(context);
}

SoundOutput::~SoundOutput() {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

void SoundOutput::Render(std::span<float> samples) {
    std::ranges::fill(samples, 0.0f);
    if (context) alcRenderSamplesSOFT(device, samples.data(), static_cast<ALCsizei>(samples.size() / FORMAT.channels));
    // Many loud sounds at once add up to more than a card takes.
    for (float& sample : samples) sample = std::clamp(sample, -1.0f, 1.0f);
}

OutputChannel::OutputChannel() {
    alGenSources(1, &source);
    // Positions are read as offsets from the listener, which is how `SoundPlace` gives them.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
}

OutputChannel::~OutputChannel() {
    // The source goes first, since OpenAL refuses to delete a buffer that is still queued on one.
    alDeleteSources(1, &source);
    for (const Block& block : queued) spare.push_back(block.buffer);
    alDeleteBuffers(static_cast<ALsizei>(spare.size()), spare.data());
}

ALint OutputChannel::Get(ALenum property) const {
    ALint value = 0;
    alGetSourcei(source, property, &value);
    return value;
}

int OutputChannel::Backlog() {
    for (int done = Get(AL_BUFFERS_PROCESSED); done > 0; --done) {
        alSourceUnqueueBuffers(source, 1, &spare.emplace_back());
        queued.pop_front();
    }
    // A source that ran dry stays stopped, and would count each new block as played.
    if (queued.empty() && Get(AL_SOURCE_STATE) == AL_STOPPED) alSourceRewind(source);
    // The offset counts from the first buffer still queued, so played ones must be gone by now:
    // two blocks of 480 with 100 frames played leave 860.
    int frames = -Get(AL_SAMPLE_OFFSET);
    for (const Block& block : queued) frames += block.frames;
    return frames;
}

void OutputChannel::Queue(std::span<const float> samples, SoundFormat format) {
    // Buffers are reused, so a new one is made only when all the others are queued.
    if (spare.empty()) alGenBuffers(1, &spare.emplace_back());
    const ALuint buffer = spare.back();
    spare.pop_back();
    alBufferData(buffer, format.channels == 1 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), format.rate);
    alSourceQueueBuffers(source, 1, &buffer);
    queued.push_back({buffer, static_cast<int>(samples.size()) / format.channels});
}

void OutputChannel::Configure(float gain, const std::optional<SoundPlace>& place) {
    alSourcef(source, AL_GAIN, gain);
    if (!place) return;
    // OpenAL's space is right-handed.
    alSource3f(source, AL_POSITION, place->offset.x, place->offset.y, -place->offset.z);
    alSourcef(source, AL_REFERENCE_DISTANCE, place->minDistance);
    alSourcef(source, AL_MAX_DISTANCE, place->maxDistance);
}

void OutputChannel::SetRunning(bool running) {
    const ALint state = Get(AL_SOURCE_STATE);
    // A paused source keeps its queue and offset, and so goes on at the same frame.
    if (!running && state == AL_PLAYING) alSourcePause(source);
    // Starting a stopped source would repeat what it has just played; the next `Backlog` clears that away first.
    if (running && !queued.empty() && (state == AL_INITIAL || state == AL_PAUSED)) alSourcePlay(source);
}

}  // namespace selvik
