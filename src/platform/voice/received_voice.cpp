#include "platform/voice/internal/received_voice.h"

#include <algorithm>
#include <cmath>

#include <speex/speex_jitter.h>

namespace selvik {
namespace {

constexpr std::int64_t FRAME = VOICE_FRAME_SAMPLES;
constexpr std::int64_t SAMPLES_PER_MS = VOICE_RATE / 1000;
/// Further than this from the play clock, music starts over at the clock.
constexpr std::int64_t MAX_DRIFT = VOICE_RATE / 20;
/// Frames decoded unheard ahead of the first that is heard.
constexpr std::int64_t WARM_UP = 4;

}  // namespace

ReceivedVoice::ReceivedVoice() : jitter(jitter_buffer_init(FRAME)) {}

ReceivedVoice::ReceivedVoice(std::function<double()> playTime) : playTime(std::move(playTime)) {}

ReceivedVoice::~ReceivedVoice() {
    if (jitter) jitter_buffer_destroy(jitter);
}

void ReceivedVoice::SetGain(float decibels) { gain = std::pow(10.0f, decibels / 20); }

void ReceivedVoice::Put(const wire::Sound& sound) {
    // No frame of ours is larger; a larger one would not fit where it is taken out again.
    if (sound.packet.empty() || sound.packet.size() > MAX_VOICE_PACKET) return;
    const std::scoped_lock lock(mutex);
    if (jitter) {
        JitterBufferPacket packet{
            .data = reinterpret_cast<char*>(const_cast<std::uint8_t*>(sound.packet.data())),
            .len = static_cast<spx_uint32_t>(sound.packet.size()),
            .timestamp = static_cast<spx_uint32_t>(sound.sequence * FRAME),
            .span = static_cast<spx_uint32_t>(FRAME),
            .sequence = static_cast<spx_uint16_t>(sound.sequence),
            .user_data = 0,
        };
        // It keeps a copy.
        jitter_buffer_put(jitter, &packet);
        speaking = true;
        return;
    }
    const auto time = static_cast<std::int64_t>(sound.time) * SAMPLES_PER_MS;
    if (sound.time == 0 || (cursor && time + FRAME <= *cursor)) return;
    waiting.insert_or_assign(time, Waiting{sound.sequence, sound.packet});
    while (waiting.size() > MAX_WAITING) waiting.erase(waiting.begin());
}

std::size_t ReceivedVoice::Read(std::span<float> samples) {
    const std::size_t count = jitter ? ReadVoice(samples) : ReadMusic(samples);
    const float factor = gain;
    if (factor != 1)
        for (float& sample : samples.first(count)) sample *= factor;
    return count;
}

std::size_t ReceivedVoice::ReadVoice(std::span<float> samples) {
    std::size_t written = 0;
    while (written < samples.size()) {
        if (framePosition == frame.size()) {
            if (!NextVoiceFrame()) break;
            framePosition = 0;
        }
        const std::size_t count = std::min(samples.size() - written, frame.size() - framePosition);
        std::copy_n(frame.begin() + static_cast<std::ptrdiff_t>(framePosition), count, samples.begin() + written);
        framePosition += count;
        written += count;
    }
    return written;
}

bool ReceivedVoice::NextVoiceFrame() {
    const std::scoped_lock lock(mutex);
    if (!speaking) return false;
    JitterBufferPacket packet{.data = taken.data(), .len = static_cast<spx_uint32_t>(taken.size())};
    spx_int32_t offset = 0;
    const int result = jitter_buffer_get(jitter, &packet, FRAME, &offset);
    jitter_buffer_tick(jitter);
    if (result == JITTER_BUFFER_OK) {
        concealed = 0;
        decoder.Decode(std::span(reinterpret_cast<const std::uint8_t*>(taken.data()), packet.len), frame);
        return true;
    }
    if (result == JITTER_BUFFER_MISSING && ++concealed > MAX_CONCEALED) {
        // The speaker has stopped: start afresh with the next frame that comes, whatever its number.
        speaking = false;
        concealed = 0;
        jitter_buffer_reset(jitter);
        return false;
    }
    decoder.Conceal(frame);
    return true;
}

std::size_t ReceivedVoice::ReadMusic(std::span<float> samples) {
    const double now = playTime();
    if (now <= 0) return 0;
    const auto wanted = static_cast<std::int64_t>(std::llround((now + READ_AHEAD) * VOICE_RATE));
    const std::scoped_lock lock(mutex);
    if (!cursor || std::abs(*cursor - wanted) > MAX_DRIFT) {
        cursor = wanted;
        frameStart.reset();
    }
    for (std::size_t written = 0; written < samples.size();) {
        const std::size_t count = MusicAtCursor(samples.subspan(written));
        written += count;
        *cursor += static_cast<std::int64_t>(count);
    }
    return samples.size();
}

std::size_t ReceivedVoice::MusicAtCursor(std::span<float> samples) {
    const std::int64_t at = *cursor;
    if (frameStart && at >= *frameStart && at < *frameStart + FRAME) {
        const auto from = static_cast<std::size_t>(at - *frameStart);
        const std::size_t count = std::min(samples.size(), frame.size() - from);
        std::copy_n(frame.begin() + static_cast<std::ptrdiff_t>(from), count, samples.begin());
        return count;
    }
    while (!waiting.empty() && waiting.begin()->first + FRAME <= at) {
        // Opus predicts from the frames before: one that starts amid the stream comes in softly without them.
        if (waiting.begin()->first + WARM_UP * FRAME > at) decoder.Decode(waiting.begin()->second.packet, frame);
        waiting.erase(waiting.begin());
    }
    if (!waiting.empty() && waiting.begin()->first <= at) {
        const auto next = waiting.begin();
        decoder.Decode(next->second.packet, frame);
        frameStart = next->first;
        waiting.erase(next);
        return 0;
    }
    if (frameStart && !waiting.empty() && at < *frameStart + 2 * FRAME) {
        // One frame is missing between two that came.
        decoder.Conceal(frame);
        *frameStart += FRAME;
        return 0;
    }
    frameStart.reset();
    const std::int64_t silent = waiting.empty() ? std::ssize(samples) : waiting.begin()->first - at;
    const auto count = static_cast<std::size_t>(std::clamp<std::int64_t>(silent, 1, std::ssize(samples)));
    std::ranges::fill(samples.first(count), 0.0f);
    return count;
}

}  // namespace selvik
