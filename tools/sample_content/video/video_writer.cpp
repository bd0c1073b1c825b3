/*
 * Paints, encodes and writes an MP4 with an MPEG-4 picture track and, if the video has samples, an
 * AAC sound track. SaveVideo opens the container, and each Track joins an encoder to a stream in
 * it. EncodeTracks then alternates pictures with the sound due by their time, so that neither
 * track runs far ahead in the file. The order is fixed: streams before the header, packets after
 * it, and the trailer once both encoders are drained.
 */
#include "sample_content/video/video_writer.h"

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace sample_content {
namespace {

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// FFmpeg reports failure as a negative number. Throwing here lets the owning pointers release
// whatever has been opened so far.
void Check(int result) {
    if (result >= 0) return;
    char text[AV_ERROR_MAX_STRING_SIZE];
    throw std::runtime_error(std::string("Cannot write a video: ") + av_make_error_string(text, sizeof text, result));
}

/// One encoder and its stream in the file.
struct Track {
    // The configure callback must set the encoder before it is opened, and the frame's format and
    // size before its buffer is allocated. The frame already exists by then, as members are
    // initialised before this body runs.
    Track(AVFormatContext& file, AVCodecID id, const std::function<void(AVCodecContext&, AVFrame&)>& configure)
        : file(file),
          stream(avformat_new_stream(&file, nullptr)),
          encoder(avcodec_alloc_context3(avcodec_find_encoder(id)), [](auto* old) { avcodec_free_context(&old); }) {
        // MP4 keeps the codec's setup data in the file's header rather than in the packets, so the
        // encoder must be told before it opens.
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        configure(*encoder, *frame);
        Check(avcodec_open2(encoder.get(), nullptr, nullptr));
        Check(avcodec_parameters_from_context(stream->codecpar, encoder.get()));
        stream->time_base = encoder->time_base;
        Check(av_frame_get_buffer(frame.get(), 0));
    }

    /// No frame ends the track.
    void Encode(const AVFrame* input) const {
        Check(avcodec_send_frame(encoder.get(), input));
        // One frame may yield no packet yet, or several, so this takes what is ready and leaves
        // the rest for a later call.
        while (avcodec_receive_packet(encoder.get(), packet.get()) == 0) {
            if (packet->duration == 0) packet->duration = 1;
            // Writing the header may change the stream's time base, so the times are converted
            // from the encoder's for each packet.
            av_packet_rescale_ts(packet.get(), encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            Check(av_interleaved_write_frame(&file, packet.get()));
        }
    }

    AVFormatContext& file;
    AVStream* stream;
    Owned<AVCodecContext> encoder;
    Owned<AVFrame> frame{av_frame_alloc(), [](auto* old) { av_frame_free(&old); }};
    Owned<AVPacket> packet{av_packet_alloc(), [](auto* old) { av_packet_free(&old); }};
};

// An AAC frame holds 1024 samples a channel.
constexpr int SOUND_BLOCK = 1024;

Track PictureTrack(AVFormatContext& file, const Video& video) {
    return {file, AV_CODEC_ID_MPEG4, [&](AVCodecContext& encoder, AVFrame& frame) {
                frame.width = encoder.width = video.width;
                frame.height = encoder.height = video.height;
                frame.format = encoder.pix_fmt = AV_PIX_FMT_YUV420P;
                // A fixed quantiser of 3, in FFmpeg's lambda units. It takes effect through the
                // QSCALE flag, and the frame carries the same value.
                frame.quality = encoder.global_quality = 3 * FF_QP2LAMBDA;
                encoder.flags |= AV_CODEC_FLAG_QSCALE;
                encoder.time_base = {1, video.framesPerSecond};
                encoder.gop_size = video.framesPerSecond;
            }};
}

Track SoundTrack(AVFormatContext& file, const Sound& sound) {
    return {file, AV_CODEC_ID_AAC, [&](AVCodecContext& encoder, AVFrame& frame) {
                av_channel_layout_default(&encoder.ch_layout, sound.channels);
                frame.ch_layout = encoder.ch_layout;
                // Planar floats: each channel has a plane of its own, so EncodeSound has to
                // separate the interleaved samples.
                frame.format = encoder.sample_fmt = AV_SAMPLE_FMT_FLTP;
                frame.nb_samples = SOUND_BLOCK;
                encoder.sample_rate = sound.rate;
                encoder.time_base = {1, sound.rate};
                av_opt_set(encoder.priv_data, "aac_coder", "fast", 0);
            }};
}

/// Encodes blocks from the track's last one up to `until`, a count of frames.
void EncodeSound(const Track& track, const Sound& sound, std::size_t& next, std::size_t until) {
    // The position carries over between calls, and blocks stay whole even if they pass the limit:
    // with a limit of 1600, blocks start at 0 and 1024, and the next call goes on from 2048.
    AVFrame& frame = *track.frame;
    for (; next < std::min(until, sound.Frames()); next += SOUND_BLOCK) {
        // The encoder may still hold the last buffer, and writing into it would alter a frame not
        // yet encoded.
        Check(av_frame_make_writable(&frame));
        frame.pts = static_cast<std::int64_t>(next);
        // Just the last block may be short: 2500 frames make 1024, 1024 and 452.
        frame.nb_samples = static_cast<int>(std::min<std::size_t>(SOUND_BLOCK, sound.Frames() - next));
        for (int channel = 0; channel < sound.channels; ++channel)
            for (int i = 0; i < frame.nb_samples; ++i)
                reinterpret_cast<float*>(frame.data[channel])[i] = sound.samples[(next + i) * sound.channels + channel];
        track.Encode(&frame);
    }
}

void EncodeTracks(const Video& video, const Track& pictures, const std::optional<Track>& sound) {
    const Owned<SwsContext> converter(
        sws_getContext(video.width, video.height, AV_PIX_FMT_RGB0, video.width, video.height, AV_PIX_FMT_YUV420P,
                       SWS_BILINEAR, nullptr, nullptr, nullptr),
        sws_freeContext);
    const std::size_t size = std::size_t{4} * video.width * video.height;
    // The padding gives the converter room to read past the last pixel; the painter is given the
    // picture's bytes alone.
    std::vector<std::uint8_t> pixels(size + AV_INPUT_BUFFER_PADDING_SIZE);
    const std::uint8_t* const planes[4] = {pixels.data()};
    const int strides[4] = {4 * video.width};
    std::size_t nextSound = 0;

    AVFrame& frame = *pictures.frame;
    for (long index = 0; index < std::lround(video.seconds * video.framesPerSecond); ++index) {
        const double time = static_cast<double>(index) / video.framesPerSecond;
        // The buffer starts as zeros and is kept between pictures, so without a painter each
        // picture is black.
        if (video.paint) video.paint(time, {pixels.data(), size});
        Check(av_frame_make_writable(&frame));
        sws_scale(converter.get(), planes, strides, 0, video.height, frame.data, frame.linesize);
        frame.pts = index;
        pictures.Encode(&frame);
        if (sound) EncodeSound(*sound, video.sound, nextSound, static_cast<std::size_t>(time * video.sound.rate));
    }
    pictures.Encode(nullptr);
    if (!sound) return;
    // The loop stops at the last picture's start, so the sound after that is still to be encoded,
    // before the encoder is drained.
    EncodeSound(*sound, video.sound, nextSound, video.sound.Frames());
    sound->Encode(nullptr);
}

}  // namespace

void SaveVideo(const std::filesystem::path& file, const Video& video) {
    av_log_set_level(AV_LOG_QUIET);
    std::filesystem::create_directories(file.parent_path());
    // The prefix keeps a colon in the path from being read as a protocol's name.
    const auto url = "file:" + file.string();
    AVFormatContext* opened = nullptr;
    Check(avformat_alloc_output_context2(&opened, nullptr, "mp4", url.c_str()));
    // The file is closed first, as its handle lives in the context that is then freed.
    const Owned<AVFormatContext> output(opened, [](auto* old) {
        avio_closep(&old->pb);
        avformat_free_context(old);
    });
    // Moves the index to the front when the trailer is written, so that playback can start before
    // the whole file has loaded.
    Check(av_opt_set(output->priv_data, "movflags", "faststart", 0));

    // The tracks refer to the output, so they are declared after it and destroyed before it.
    const Track pictures = PictureTrack(*output, video);
    const auto sound = video.sound.samples.empty() ? std::nullopt : std::optional(SoundTrack(*output, video.sound));
    Check(avio_open(&output->pb, url.c_str(), AVIO_FLAG_WRITE));
    Check(avformat_write_header(output.get(), nullptr));
    EncodeTracks(video, pictures, sound);
    Check(av_write_trailer(output.get()));
}

}  // namespace sample_content
