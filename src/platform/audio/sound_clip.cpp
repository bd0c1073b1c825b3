/*
 * Turns a whole sound file into 16-bit samples, or wraps a live stream, behind one `Read` that
 * gives floats. `Load` finds the file and hands it to `Decode`, where demuxer, decoder, resampler
 * and `Append` form a chain that throws on failure; `Decode` puts the clip's name in front of the
 * message. A decoded clip can be read from any of its frames, while a streamed one ignores the
 * frame and moves its stream on.
 */
#include "platform/audio/sound_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/asset_store.h"
#include "platform/audio/internal/ffmpeg.h"

namespace selvik {
namespace {

constexpr float FULL_SCALE = 32767;
constexpr double ENDLESS_SECONDS = 1e9;

class BytesInMemory : public MediaBytes {
public:
    // Holds only a view, so the file's bytes must outlive the demuxer that reads them.
    explicit BytesInMemory(std::string_view bytes) : bytes(bytes) {}

    std::int64_t Size() override { return std::ssize(bytes); }
    std::size_t Read(std::int64_t offset, std::span<char> into) override {
        return bytes.copy(into.data(), into.size(), offset);
    }

private:
    std::string_view bytes;
};

void Append(std::vector<std::int16_t>& samples, const std::vector<float>& more) {
    const std::size_t size = samples.size() + more.size();
    if (size > SoundClip::MAX_SAMPLES) throw std::runtime_error("The sound is too long");
    // Doubling keeps repeated appends cheap, and the bound keeps the last ones from reserving more
    // than `MAX_SAMPLES`.
    if (size > samples.capacity()) samples.reserve(std::min(2 * size, SoundClip::MAX_SAMPLES));
    for (const float sample : more) {
        // A NaN would pass through the clamp, and turning it into an integer is undefined.
        const float bounded = std::isnan(sample) ? 0 : std::clamp(sample, -1.0f, 1.0f);
        // The cast cuts towards zero, so adding a half first rounds: 0.5 becomes 16383.5 and then
        // 16384, and -1 becomes -32767.
        samples.push_back(static_cast<std::int16_t>(bounded * FULL_SCALE + std::copysign(0.5f, bounded)));
    }
}

std::vector<std::int16_t> DecodeSamples(std::string_view file, std::optional<SoundFormat>& format) {
    BytesInMemory bytes(file);
    Demuxer demuxer(bytes, "wav,ogg,mov,mp3,flac");
    const AVStream* track = demuxer.Select(AVMEDIA_TYPE_AUDIO);
    if (!track) throw std::runtime_error("The file has no sound track");
    PacketDecoder decoder(*track);
    std::optional<Resampler> resampler;
    std::vector<std::int16_t> samples;
    // Tags at the end of a file look like a damaged packet, so a few are let through.
    int damageAllowed = 4;
    // The last pass sends a null packet, so that the decoder gives out the frames it still holds.
    for (bool more = true; more;) {
        const AVPacket* packet = demuxer.Next();
        more = packet != nullptr;
        // Four bad packets pass and the fifth throws.
        if (!decoder.Send(packet) && damageAllowed-- == 0) throw std::runtime_error("The sound is damaged");
        while (const AVFrame* frame = decoder.Receive()) {
            if (!format) format = {frame->sample_rate, std::min(frame->ch_layout.nb_channels, 2)};
            if (!resampler) resampler.emplace(*format);
            Append(samples, resampler->Convert(frame));
        }
    }
    if (resampler) Append(samples, resampler->Convert(nullptr));
    if (samples.empty()) throw std::runtime_error("The file holds no sound");
    samples.shrink_to_fit();
    return samples;
}

}  // namespace

std::shared_ptr<SoundClip> SoundClip::Load(AssetStore& store, const std::string& path) {
    for (const char* extension : {".wav", ".ogg", ".m4a", ".mp3", ".flac"}) {
        const auto file = store.Read(path + extension);
        if (!file) continue;
        auto clip = Decode(path + extension, *file);
        // Without a slash `rfind` gives npos, and adding 1 makes that 0, so the whole path is the
        // name.
        clip->name = path.substr(path.rfind('/') + 1);
        return clip;
    }
    return nullptr;
}

std::shared_ptr<SoundClip> SoundClip::Decode(std::string name, std::string_view file,
                                             std::optional<SoundFormat> format) {
    auto clip = std::make_shared<SoundClip>();
    try {
        clip->samples = DecodeSamples(file, format);
    } catch (const std::runtime_error& error) {
        throw AssetError(name + ": " + error.what());
    }
    clip->name = std::move(name);
    // `DecodeSamples` has filled this in by now if the caller left it empty.
    clip->format = *format;
    clip->frames = std::ssize(clip->samples) / format->channels;
    return clip;
}

std::shared_ptr<SoundClip> SoundClip::Streamed(std::shared_ptr<SoundStream> stream, std::optional<double> seconds) {
    auto clip = std::make_shared<SoundClip>();
    clip->format = stream->Format();
    // There is at least one frame, since `Playback` divides by the count.
    clip->frames = std::max(std::llround(seconds.value_or(ENDLESS_SECONDS) * clip->format.rate), 1LL);
    clip->stream = std::move(stream);
    return clip;
}

void SoundClip::Read(std::int64_t firstFrame, std::span<float> into) const {
    if (stream) {
        // Where the stream has too little to give, the rest is silence.
        std::ranges::fill(into.subspan(stream->Read(into)), 0.0f);
    } else {
        std::ranges::transform(std::span(samples).subspan(firstFrame * format.channels, into.size()), into.begin(),
                               [](std::int16_t sample) { return static_cast<float>(sample) / FULL_SCALE; });
    }
}

}  // namespace selvik
