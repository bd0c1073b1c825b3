#include "platform/voice/internal/voice_codec.h"

#include <algorithm>
#include <stdexcept>

#include <opus/opus.h>

namespace selvik {
namespace {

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
    std::ranges::fill(frame.subspan(std::min<std::size_t>(std::max(decoded, 0), frame.size())), 0.0f);
}

}  // namespace

VoiceEncoder::VoiceEncoder() : encoder(NewEncoder(), opus_encoder_destroy) {
    opus_encoder_ctl(encoder.get(), OPUS_SET_BITRATE(32000));
}

std::vector<std::uint8_t> VoiceEncoder::Encode(std::span<const float> frame) {
    std::vector<std::uint8_t> packet(MAX_VOICE_PACKET);
    const int size = opus_encode_float(encoder.get(), frame.data(), static_cast<int>(VOICE_FRAME_SAMPLES),
                                       packet.data(), static_cast<opus_int32>(MAX_VOICE_PACKET));
    packet.resize(std::max(size, 0));
    return packet;
}

VoiceDecoder::VoiceDecoder() : decoder(NewDecoder(), opus_decoder_destroy) {}

void VoiceDecoder::Decode(std::span<const std::uint8_t> packet, std::span<float> frame) {
    const int decoded = packet.empty()
                            ? -1
                            : opus_decode_float(decoder.get(), packet.data(), static_cast<opus_int32>(packet.size()),
                                                frame.data(), static_cast<int>(VOICE_FRAME_SAMPLES), 0);
    SilenceAfter(decoded, frame);
}

void VoiceDecoder::Conceal(std::span<float> frame) {
    const int decoded =
        opus_decode_float(decoder.get(), nullptr, 0, frame.data(), static_cast<int>(VOICE_FRAME_SAMPLES), 0);
    SilenceAfter(decoded, frame);
}

}  // namespace selvik
