#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct OpusEncoder;
struct OpusDecoder;

namespace selvik {

/// A voice frame: 10 ms of 48 kHz mono. Short frames keep the wait for a frame to fill small, and a lost one short.
constexpr int VOICE_RATE = 48000;
constexpr std::size_t VOICE_FRAME_SAMPLES = VOICE_RATE / 100;
/// The longest packet that is played, 60 ms: another sender's may be longer than ours.
constexpr std::size_t MAX_PACKET_SAMPLES = VOICE_RATE * 60 / 1000;
/// The largest packet that Opus makes of one frame.
constexpr std::size_t MAX_VOICE_PACKET = 1275;
/// The loss that the encoder prepares for: it repeats each frame, coarser, in the next packet.
constexpr int EXPECTED_LOSS_PERCENT = 10;

/// Makes one Opus packet of each frame. One thread at a time.
class VoiceEncoder {
public:
    VoiceEncoder();

    /// `frame` holds `VOICE_FRAME_SAMPLES`.
    std::vector<std::uint8_t> Encode(std::span<const float> frame);

private:
    std::unique_ptr<OpusEncoder, void (*)(OpusEncoder*)> encoder;
};

/// The samples that a packet holds at `VOICE_RATE`, or 0 when it is not one that we play.
std::size_t PacketSamples(std::span<const std::uint8_t> packet);

/// Turns packets back into frames, and makes up a likely frame for one that never came. One thread at a time.
class VoiceDecoder {
public:
    VoiceDecoder();

    /// Fills `frame`, of the packet's length; with silence when the packet cannot be read.
    void Decode(std::span<const std::uint8_t> packet, std::span<float> frame);
    /// Fills `frame` with the copy of the lost frame before `next` that `next` carries, or else as `Conceal` does.
    /// Gives whether the copy was there.
    bool Recover(std::span<const std::uint8_t> next, std::span<float> frame);
    /// Fills `frame` with what carries on from the frames before.
    void Conceal(std::span<float> frame);

private:
    std::unique_ptr<OpusDecoder, void (*)(OpusDecoder*)> decoder;
};

}  // namespace selvik
