#pragma once

#include <optional>
#include <stop_token>

#include "platform/audio/internal/ffmpeg.h"
#include "platform/render/pixels.h"

struct SwsContext;

namespace selvik {

struct VideoPicture {
    double time;
    Pixels pixels;
};

struct VideoSamples {
    double time;
    std::vector<float> samples;
};

/// Decodes an MP4 or Matroska file on the caller's thread. Fails with `std::runtime_error`.
class VideoReader {
public:
    static constexpr SoundFormat SOUND_FORMAT{48000, 2};
    /// Larger pictures are scaled down to it.
    static constexpr int MAX_SIDE = 1920;

    VideoReader(MediaBytes& bytes, std::stop_token stop);

    /// 0 when the file does not say.
    double Length() const;
    bool HasSound() const { return sound.stream != nullptr; }

    void Seek(double time);
    /// Passes over those that another would have replaced by `time`. None at the end, like the next one.
    std::optional<VideoPicture> NextPicture(double time);
    std::optional<VideoSamples> NextSound();

private:
    /// Each track reads the file for itself, so that neither piles up however badly they are interleaved.
    struct Track {
        Track(MediaBytes& bytes, AVMediaType type);
        double TimeOf(const AVFrame& frame) const;

        Demuxer demuxer;
        const AVStream* stream;
        std::optional<PacketDecoder> decoder;
        bool isDrained = false;
    };

    const AVFrame* Decode(Track& track);
    Pixels Convert(const AVFrame& frame);

    std::stop_token stop;
    Track pictures;
    Track sound;
    /// Decoded one ahead, since only its time tells how long the picture before it lasts.
    const AVFrame* upcoming = nullptr;
    FfmpegOwned<AVFrame> converted = MakeFfmpegFrame();
    FfmpegOwned<SwsContext> scaler;
    std::optional<Resampler> resampler;
};

}  // namespace selvik
