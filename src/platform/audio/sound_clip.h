#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/sound_stream.h"

namespace selvik {

class AssetStore;

/// What a `SoundSource` plays: samples in memory, or a stream. It never changes.
class SoundClip {
public:
    /// About eleven minutes of stereo at 48 kHz, in 128 MB.
    static constexpr std::size_t MAX_SAMPLES = 64 << 20;

    /// The file PATH.wav, .ogg, .m4a, .mp3 or .flac. The clip's name is the last part of the path.
    static std::shared_ptr<SoundClip> Load(AssetStore& store, const std::string& path);
    /// Keeps the file's rate and up to two channels, unless `format` says otherwise. Throws `AssetError`. Any thread.
    static std::shared_ptr<SoundClip> Decode(std::string name, std::string_view file,
                                             std::optional<SoundFormat> format = {});
    /// Plays whatever `stream` gives, for that long or else without end. It is for one source at a time.
    static std::shared_ptr<SoundClip> Streamed(std::shared_ptr<SoundStream> stream, std::optional<double> seconds = {});

    const std::string& Name() const { return name; }
    SoundFormat Format() const { return format; }
    std::int64_t Frames() const { return frames; }
    /// In seconds.
    double Length() const { return static_cast<double>(frames) / format.rate; }

    /// Fills all of `into`, which must not reach past the end. A stream goes on from where it is.
    void Read(std::int64_t firstFrame, std::span<float> into) const;

private:
    std::string name;
    SoundFormat format;
    std::int64_t frames = 0;
    std::vector<std::int16_t> samples;
    std::shared_ptr<SoundStream> stream;
};

}  // namespace selvik
