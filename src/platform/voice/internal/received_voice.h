#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

#include "platform/audio/sound_stream.h"
#include "platform/room/wire.h"
#include "platform/voice/internal/voice_codec.h"

struct JitterBuffer_;

namespace selvik {

/// What one voice or music object receives, as a stream for its source. Frames come in on the connection's thread,
/// and the source reads them on the audio thread.
///
/// A voice plays each frame as soon as it can, behind a buffer that grows with the jitter it sees. Music plays the
/// frame stamped t when the play clock reaches t. Either conceals a frame that is missing between two that came.
class ReceivedVoice : public SoundStream {
public:
    /// How long a voice conceals lost frames before it falls silent and waits for the next one: 100 ms.
    static constexpr std::size_t MAX_CONCEALED = VOICE_RATE / 10;
    /// How far ahead of the mixer a source at the mixer's rate reads, so music is taken that much ahead of the play
    /// clock.
    static constexpr double READ_AHEAD = 0.02;
    /// Packets kept after they were handed to the jitter buffer, for the copy of a lost frame that the next one holds.
    static constexpr std::size_t KEPT_FOR_RECOVERY = 8;

    /// What a voice played, frame by frame, in the order that it played them.
    enum class Played { Decoded, Recovered, Concealed, Silent };
    using Observer = std::function<void(Played, std::span<const float> samples)>;
    /// Sees what every voice of the process plays, on the audio thread, until it is replaced; empty for none. It is
    /// how the cost of a lossy link is measured.
    static void Observe(Observer observer);
    /// Frames of music kept waiting for their time, ten seconds.
    static constexpr std::size_t MAX_WAITING = 500;

    /// A voice.
    ReceivedVoice();
    /// Music on `playTime`, in seconds; 0 while the clock is unknown. It is called on the audio thread.
    explicit ReceivedVoice(std::function<double()> playTime);
    ~ReceivedVoice() override;

    SoundFormat Format() const override { return {VOICE_RATE, 1}; }
    std::size_t Read(std::span<float> samples) override;

    /// Any thread.
    void Put(const wire::Sound& sound);
    /// In decibels. Any thread.
    void SetGain(float decibels);

private:
    struct Waiting {
        std::uint32_t sequence = 0;
        std::vector<std::uint8_t> packet;
        std::int64_t samples = 0;
    };

    std::size_t ReadVoice(std::span<float> samples);
    bool NextVoiceFrame();
    std::size_t ReadMusic(std::span<float> samples);
    /// Writes what plays from the cursor on, and gives the count of samples written.
    std::size_t MusicAtCursor(std::span<float> samples);

    std::mutex mutex;
    JitterBuffer_* jitter = nullptr;
    /// Where a packet is taken out of it.
    std::vector<char> taken = std::vector<char>(MAX_VOICE_PACKET);
    /// Whether a voice is under way: from the first frame until frames stop coming.
    bool speaking = false;
    /// Samples made up since the last frame that came.
    std::size_t concealed = 0;
    /// Of the sender's frames, which is what the jitter buffer hands out at a time.
    std::size_t span = VOICE_FRAME_SAMPLES;
    /// The latest packets by their place in the jitter buffer.
    std::map<std::uint32_t, std::vector<std::uint8_t>> kept;

    std::function<double()> playTime;
    /// By their time in samples on the play clock.
    std::map<std::int64_t, Waiting> waiting;
    /// The sample on the play clock that is read next.
    std::optional<std::int64_t> cursor;
    /// Where `frame` starts on the play clock; none when it holds nothing to play.
    std::optional<std::int64_t> frameStart;

    VoiceDecoder decoder;
    /// What is played now, `frameLength` long.
    std::vector<float> frame = std::vector<float>(MAX_PACKET_SAMPLES);
    std::size_t frameLength = 0;
    std::size_t framePosition = 0;
    std::atomic<float> gain = 1;
};

}  // namespace selvik
