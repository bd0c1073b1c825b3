#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct OpusEncoder;
struct OpusDecoder;

namespace selvik {

/// A voice frame: 20 ms of 48 kHz mono.
constexpr int VOICE_RATE = 48000;
constexpr std::size_t VOICE_FRAME_SAMPLES = VOICE_RATE / 50;
/// The largest packet that Opus makes of one frame.
constexpr std::size_t MAX_VOICE_PACKET = 1275;

/// Makes one Opus packet of each frame. One thread at a time.
class VoiceEncoder {
public:
    VoiceEncoder();

    /// `frame` holds `VOICE_FRAME_SAMPLES`.
    std::vector<std::uint8_t> Encode(std::span<const float> frame);

private:
    std::unique_ptr<OpusEncoder, void (*)(OpusEncoder*)> encoder;
};

/// Turns packets back into frames, and makes up a likely frame for one that never came. One thread at a time.
class VoiceDecoder {
public:
    VoiceDecoder();

    /// Fills `frame`, of `VOICE_FRAME_SAMPLES`; with silence when the packet cannot be read.
    void Decode(std::span<const std::uint8_t> packet, std::span<float> frame);
    /// Fills `frame` with what carries on from the frames before.
    void Conceal(std::span<float> frame);

private:
    std::unique_ptr<OpusDecoder, void (*)(OpusDecoder*)> decoder;
};

}  // namespace selvik
