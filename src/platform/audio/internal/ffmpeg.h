#pragma once

#include <exception>
#include <memory>
#include <span>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

#include "platform/audio/sound_stream.h"

// FFmpeg, fenced in for files that we do not trust. Everything here fails with `std::runtime_error`.

namespace selvik {

template <class T>
using FfmpegOwned = std::unique_ptr<T, void (*)(T*)>;

FfmpegOwned<AVFrame> MakeFfmpegFrame();

class MediaBytes {
public:
    virtual ~MediaBytes() = default;

    virtual std::int64_t Size() = 0;
    /// May give fewer bytes than fit. `offset` is below `Size`.
    virtual std::size_t Read(std::int64_t offset, std::span<char> into) = 0;
};

/// Splits a file into packets. It reads `bytes` and nothing else, so no playlist or reference in it leads anywhere.
class Demuxer {
public:
    /// `formats` are FFmpeg's names, with commas between them.
    Demuxer(MediaBytes& bytes, const char* formats);
    Demuxer(const Demuxer&) = delete;
    Demuxer& operator=(const Demuxer&) = delete;

    /// The first of that type, whose packets `Next` gives from now on.
    const AVStream* Select(AVMediaType type);
    /// In seconds; 0 when the file does not say.
    double Length(const AVStream& stream) const;
    /// None at the end. Valid until the next call.
    const AVPacket* Next();
    /// To the last key frame at or before that time.
    void Seek(const AVStream& stream, double seconds);

private:
    int ReadBytes(std::span<char> into);
    std::int64_t SeekBytes(std::int64_t target, int whence);
    void Check(int result);

    MediaBytes& bytes;
    const std::int64_t size;
    std::int64_t offset = 0;
    /// From `bytes`. It must not unwind through FFmpeg.
    std::exception_ptr failure;
    FfmpegOwned<AVIOContext> input;
    FfmpegOwned<AVFormatContext> file;
    FfmpegOwned<AVPacket> packet;
};

class PacketDecoder {
public:
    explicit PacketDecoder(const AVStream& stream);

    /// No packet marks the end. False for one that is damaged.
    bool Send(const AVPacket* packet);
    /// None when it needs another packet. Valid until the next call.
    const AVFrame* Receive();
    /// Forgets what it was sent.
    void Reset() { avcodec_flush_buffers(codec.get()); }

private:
    FfmpegOwned<AVCodecContext> codec;
    FfmpegOwned<AVFrame> frame = MakeFfmpegFrame();
};

/// Turns decoded sound of any layout into interleaved floats of one format.
class Resampler {
public:
    explicit Resampler(SoundFormat output) : output(output) {}

    /// No frame gives what is still held back.
    std::vector<float> Convert(const AVFrame* frame);

    const SoundFormat output;

private:
    void Configure(const AVFrame& frame);

    SoundFormat input;
    int inputSampleType = AV_SAMPLE_FMT_NONE;
    FfmpegOwned<SwrContext> converter{nullptr, [](SwrContext* old) { swr_free(&old); }};
};

}  // namespace selvik
