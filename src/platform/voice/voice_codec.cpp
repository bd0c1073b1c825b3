/*
 * Turns frames of sound into Opus packets and back, in one channel at VOICE_RATE. Both coders
 * carry state from one call to the next, so a stream needs its own encoder and decoder, fed in
 * order. Each frame handed to the decoder is filled to its end: what Opus does not write becomes
 * silence. A lost frame is rebuilt from the packet after it when that can hold a copy, and is
 * otherwise concealed.
 */
#include "platform/voice/internal/voice_codec.h"

#include <algorithm>
#include <stdexcept>

#include <opus/opus.h>

namespace selvik {
namespace {

// The caller owns the result and must free it with opus_encoder_destroy.
OpusEncoder* NewEncoder() {
    int error = OPUS_OK;
    OpusEncoder* made = opus_encoder_create(VOICE_RATE, 1, OPUS_APPLICATION_VOIP, &error);
    if (error != OPUS_OK) throw std::runtime_error(std::string("Opus cannot encode: ") + opus_strerror(error));
    return made;
}

OpusDecoder* NewDecoder() {
    int error = OPUS_OK;
    OpusDecoder* made = opus_decoder_create(VOICE_RATE, 1, &error);
    if (error != OPUS_OK) throw std::runtime_error(std::string("Opus cannot decode: ") + opus_strerror(error));
    return made;
}

/// Opus gives the count of samples made, or a negative error.
void SilenceAfter(int decoded, std::span<float> frame) {
    // With 480 samples made for a frame of 960, samples 480 to 959 become zero; with an error such
    // as -4 the whole frame does.
    std::ranges::fill(frame.subspan(std::min<std::size_t>(std::max(decoded, 0), frame.size())), 0.0f);
}

}  // namespace

VoiceEncoder::VoiceEncoder() : encoder(NewEncoder(), opus_encoder_destroy) {
    opus_encoder_ctl(encoder.get(), OPUS_SET_BITRATE(32000));
    opus_encoder_ctl(encoder.get(), OPUS_SET_INBAND_FEC(1));
    // Opus adds the copies that Recover reads only when it expects some loss, so the setting above
    // needs this one.
    opus_encoder_ctl(encoder.get(), OPUS_SET_PACKET_LOSS_PERC(EXPECTED_LOSS_PERCENT));
}

// The frame must hold at least VOICE_FRAME_SAMPLES. An encoding error gives an empty packet, which
// Decode turns into silence.
std::vector<std::uint8_t> VoiceEncoder::Encode(std::span<const float> frame) {
    std::vector<std::uint8_t> packet(MAX_VOICE_PACKET);
    const int size = opus_encode_float(encoder.get(), frame.data(), static_cast<int>(VOICE_FRAME_SAMPLES),
                                       packet.data(), static_cast<opus_int32>(MAX_VOICE_PACKET));
    packet.resize(std::max(size, 0));
    return packet;
}

// Zero for an empty or malformed packet, and for one longer than MAX_PACKET_SAMPLES.
std::size_t PacketSamples(std::span<const std::uint8_t> packet) {
    if (packet.empty()) return 0;
    const int samples = opus_packet_get_nb_samples(packet.data(), static_cast<opus_int32>(packet.size()), VOICE_RATE);
    return samples > 0 && static_cast<std::size_t>(samples) <= MAX_PACKET_SAMPLES ? static_cast<std::size_t>(samples)
                                                                                  : 0;
}

VoiceDecoder::VoiceDecoder() : decoder(NewDecoder(), opus_decoder_destroy) {}

void VoiceDecoder::Decode(std::span<const std::uint8_t> packet, std::span<float> frame) {
    // Opus takes an empty packet for a lost one and would conceal it; here it gives silence and
    // leaves the decoder's state alone.
    const int decoded = packet.empty()
                            ? -1
                            : opus_decode_float(decoder.get(), packet.data(), static_cast<opus_int32>(packet.size()),
                                                frame.data(), static_cast<int>(frame.size()), 0);
    SilenceAfter(decoded, frame);
}

// Must come before Decode of the same packet, since the decoder moves forward in time. The length
// of the frame tells Opus how much is missing.
bool VoiceDecoder::Recover(std::span<const std::uint8_t> next, std::span<float> frame) {
    // Only the speech layer carries a copy; a packet of the music layer alone would decode as concealment.
    constexpr int FIRST_MUSIC_ONLY_CONFIG = 16;
    // The top five bits of the first byte are the packet's configuration: 0x78 gives 15, which has
    // a speech layer, and 0x80 gives 16, which has none.
    if (next.empty() || (next[0] >> 3) >= FIRST_MUSIC_ONLY_CONFIG) {
        Conceal(frame);
        return false;
    }
    const int decoded = opus_decode_float(decoder.get(), next.data(), static_cast<opus_int32>(next.size()),
                                          frame.data(), static_cast<int>(frame.size()), 1);
    SilenceAfter(decoded, frame);
    return decoded > 0;
}

void VoiceDecoder::Conceal(std::span<float> frame) {
    // Without a packet Opus continues the sound from its own state.
    const int decoded = opus_decode_float(decoder.get(), nullptr, 0, frame.data(), static_cast<int>(frame.size()), 0);
    SilenceAfter(decoded, frame);
}

}  // namespace selvik
