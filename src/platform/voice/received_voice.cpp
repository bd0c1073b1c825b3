/*
 * Plays what one voice or music object receives. `Put` stores a packet on arrival, under the lock;
 * `Read` later pulls samples, decoding into one `frame` that is used up across calls. Whether a
 * jitter buffer exists decides the path for good: with one, `NextVoiceFrame` asks it for the next
 * frame and decodes, recovers or conceals; without one, `MusicAtCursor` looks for the frame whose
 * time covers the cursor, which `ReadMusic` keeps near the play clock.
 */
#include "platform/voice/internal/received_voice.h"

#include <algorithm>
#include <cmath>

#include <speex/speex_jitter.h>

#include "platform/base/immortal.h"

namespace selvik {
namespace {

constexpr std::int64_t FRAME = VOICE_FRAME_SAMPLES;
constexpr std::int64_t SAMPLES_PER_MS = VOICE_RATE / 1000;
/// Further than this from the play clock, music starts over at the clock.
constexpr std::int64_t MAX_DRIFT = VOICE_RATE / 20;
/// Frames decoded unheard ahead of the first that is heard.
constexpr std::int64_t WARM_UP = 4;

struct Watch {
    std::mutex mutex;
    ReceivedVoice::Observer observer;
};

Watch& TheWatch() { return Immortal<Watch>(); }

// The observer runs under the watch's lock, so once `Observe` returns the old one is no longer
// running. An observer must not call `Observe` itself.
void Tell(ReceivedVoice::Played played, std::span<const float> samples) {
    Watch& watch = TheWatch();
    const std::scoped_lock lock(watch.mutex);
    if (watch.observer) watch.observer(played, samples);
}

/// What a packet plays for; one that cannot be read plays as silence for a frame.
std::int64_t LengthOf(std::span<const std::uint8_t> packet) {
    const std::size_t samples = PacketSamples(packet);
    return samples > 0 ? static_cast<std::int64_t>(samples) : FRAME;
}

}  // namespace

ReceivedVoice::ReceivedVoice() : jitter(jitter_buffer_init(FRAME)) {}

ReceivedVoice::ReceivedVoice(std::function<double()> playTime) : playTime(std::move(playTime)) {}

ReceivedVoice::~ReceivedVoice() {
    if (jitter) jitter_buffer_destroy(jitter);
}

void ReceivedVoice::Observe(Observer observer) {
    Watch& watch = TheWatch();
    const std::scoped_lock lock(watch.mutex);
    watch.observer = std::move(observer);
}

// The factor is for amplitude, hence the 20: 20 dB gives 10, and 0 dB gives 1, which `Read` skips.
void ReceivedVoice::SetGain(float decibels) { gain = std::pow(10.0f, decibels / 20); }

void ReceivedVoice::Put(const wire::Sound& sound) {
    // No frame of ours is larger; a larger one would not fit where it is taken out again.
    if (sound.packet.empty() || sound.packet.size() > MAX_VOICE_PACKET) return;
    const std::int64_t length = LengthOf(sound.packet);
    const std::scoped_lock lock(mutex);
    if (jitter) {
        // Numbers become sample positions: frame 7 of 480 samples starts at 3360. The frame after
        // it starts one length later, which is how `NextVoiceFrame` finds the copy of a missing
        // one.
        const auto timestamp = static_cast<spx_uint32_t>(sound.sequence * length);
        JitterBufferPacket packet{
            .data = reinterpret_cast<char*>(const_cast<std::uint8_t*>(sound.packet.data())),
            .len = static_cast<spx_uint32_t>(sound.packet.size()),
            .timestamp = timestamp,
            .span = static_cast<spx_uint32_t>(length),
            .sequence = static_cast<spx_uint16_t>(sound.sequence),
            .user_data = 0,
        };
        // It keeps a copy.
        jitter_buffer_put(jitter, &packet);
        kept.insert_or_assign(timestamp, sound.packet);
        while (kept.size() > KEPT_FOR_RECOVERY) kept.erase(kept.begin());
        speaking = true;
        return;
    }
    const auto time = static_cast<std::int64_t>(sound.time) * SAMPLES_PER_MS;
    // A time of 0 places the frame nowhere, and one that ends at or before the cursor is too late:
    // with the cursor at 72480, a 480-sample frame at 72000 is dropped.
    if (sound.time == 0 || (cursor && time + length <= *cursor)) return;
    waiting.insert_or_assign(time, Waiting{sound.sequence, sound.packet, length});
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
        // What a read leaves of a frame waits for the next read: 1024 samples take two frames of
        // 480 and 64 samples of a third, with 416 left over.
        if (framePosition >= frameLength) {
            if (!NextVoiceFrame()) {
                // The rest is zeroed but not counted in the result.
                const auto rest = samples.subspan(written);
                std::ranges::fill(rest, 0.0f);
                Tell(Played::Silent, rest);
                break;
            }
            framePosition = 0;
        }
        const std::size_t count = std::min(samples.size() - written, frameLength - framePosition);
        std::copy_n(frame.begin() + static_cast<std::ptrdiff_t>(framePosition), count, samples.begin() + written);
        framePosition += count;
        written += count;
    }
    return written;
}

bool ReceivedVoice::NextVoiceFrame() {
    const std::scoped_lock lock(mutex);
    if (!speaking) return false;
    // Asked before the get, which moves the pointer on.
    const auto due = static_cast<spx_uint32_t>(jitter_buffer_get_pointer_timestamp(jitter));
    JitterBufferPacket packet{.data = taken.data(), .len = static_cast<spx_uint32_t>(taken.size())};
    spx_int32_t offset = 0;
    const int result = jitter_buffer_get(jitter, &packet, static_cast<spx_int32_t>(span), &offset);
    jitter_buffer_tick(jitter);
    if (result == JITTER_BUFFER_OK) {
        concealed = 0;
        // Kept within `frame`, and used as the length of frames that go missing after this one.
        span = std::clamp<std::size_t>(packet.span, 1, MAX_PACKET_SAMPLES);
        frameLength = span;
        const auto played = std::span(frame).first(frameLength);
        decoder.Decode(std::span(reinterpret_cast<const std::uint8_t*>(taken.data()), packet.len), played);
        Tell(Played::Decoded, played);
        return true;
    }
    // No packet came out: one is missing, or the jitter buffer wants more delay. Just the first
    // case has a copy to look for.
    frameLength = span;
    const auto played = std::span(frame).first(frameLength);
    // The next packet carries a coarser copy of a missing one, when it has come in time.
    const auto next = result == JITTER_BUFFER_MISSING ? kept.find(due + static_cast<spx_uint32_t>(span)) : kept.end();
    if (next != kept.end() && decoder.Recover(next->second, played)) {
        concealed = 0;
        Tell(Played::Recovered, played);
        return true;
    }
    // With 480-sample frames, ten in a row are concealed, 4800 samples, and the eleventh ends the
    // run.
    if ((concealed += span) > MAX_CONCEALED) {
        // The speaker has stopped: start afresh with the next frame that comes, whatever its number.
        speaking = false;
        concealed = 0;
        jitter_buffer_reset(jitter);
        kept.clear();
        frameLength = framePosition = 0;
        return false;
    }
    decoder.Conceal(played);
    Tell(Played::Concealed, played);
    return true;
}

std::size_t ReceivedVoice::ReadMusic(std::span<float> samples) {
    const double now = playTime();
    if (now <= 0) return 0;
    // At 1.5 s on the play clock the source wants sample 72960, which is 1.52 s.
    const auto wanted = static_cast<std::int64_t>(std::llround((now + READ_AHEAD) * VOICE_RATE));
    const std::scoped_lock lock(mutex);
    // Small differences are let be, so that frames join without a seam. Past 2400 samples the
    // cursor jumps, and the decoded frame no longer belongs to it.
    if (!cursor || std::abs(*cursor - wanted) > MAX_DRIFT) {
        cursor = wanted;
        frameStart.reset();
    }
    // A count of 0 means that a frame was made ready, and the next pass copies from it.
    for (std::size_t written = 0; written < samples.size();) {
        const std::size_t count = MusicAtCursor(samples.subspan(written));
        written += count;
        *cursor += static_cast<std::int64_t>(count);
    }
    return samples.size();
}

std::size_t ReceivedVoice::MusicAtCursor(std::span<float> samples) {
    const std::int64_t at = *cursor;
    const auto length = static_cast<std::int64_t>(frameLength);
    if (frameStart && at >= *frameStart && at < *frameStart + length) {
        const auto from = static_cast<std::size_t>(at - *frameStart);
        const std::size_t count = std::min(samples.size(), frameLength - from);
        std::copy_n(frame.begin() + static_cast<std::ptrdiff_t>(from), count, samples.begin());
        return count;
    }
    // With the cursor at 72000 and 480-sample frames, those that end by 72000 are taken out; of
    // them the one at 70560 is still decoded, the one at 70080 is not.
    while (!waiting.empty() && waiting.begin()->first + waiting.begin()->second.samples <= at) {
        const Waiting& passed = waiting.begin()->second;
        // Opus predicts from the frames before: one that starts amid the stream comes in softly without them.
        if (waiting.begin()->first + WARM_UP * passed.samples > at) {
            frameLength = static_cast<std::size_t>(passed.samples);
            decoder.Decode(passed.packet, std::span(frame).first(frameLength));
        }
        waiting.erase(waiting.begin());
    }
    if (!waiting.empty() && waiting.begin()->first <= at) {
        const auto next = waiting.begin();
        frameLength = static_cast<std::size_t>(next->second.samples);
        decoder.Decode(next->second.packet, std::span(frame).first(frameLength));
        frameStart = next->first;
        waiting.erase(next);
        return 0;
    }
    if (frameStart && !waiting.empty() && at < *frameStart + 2 * length) {
        // One frame is missing between two that came; the one after it may carry a copy.
        const auto& next = waiting.begin();
        const auto missing = std::span(frame).first(frameLength);
        // Say 72000 was played, 72480 and 72960 are missing, and 73440 waits. The first gap is
        // concealed, as 73440 is not 72960. `frameStart` becomes 72480, and at the second gap
        // 73440 is just two lengths on, so its copy is tried.
        if (next->first == *frameStart + 2 * length)
            decoder.Recover(next->second.packet, missing);
        else
            decoder.Conceal(missing);
        *frameStart += length;
        return 0;
    }
    frameStart.reset();
    const std::int64_t silent = waiting.empty() ? std::ssize(samples) : waiting.begin()->first - at;
    // At least 1, so that the loop in `ReadMusic` moves on. With the next frame 300 samples ahead
    // and room for more, 300 zeros are written, and the pass after that decodes the frame.
    const auto count = static_cast<std::size_t>(std::clamp<std::int64_t>(silent, 1, std::ssize(samples)));
    std::ranges::fill(samples.first(count), 0.0f);
    return count;
}

}  // namespace selvik
