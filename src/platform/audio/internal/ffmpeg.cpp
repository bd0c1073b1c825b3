/*
 * Reads media through FFmpeg in three steps: Demuxer cuts the bytes into packets, PacketDecoder
 * turns the packets of one stream into frames, and Resampler turns sound frames into interleaved
 * floats. A stream has to be selected before Next gives its packets. FFmpeg pulls the bytes
 * through callbacks into Demuxer, where an exception is stored and thrown again once control is
 * back from the library. Limits on formats, streams and sizes are set before the library opens a
 * file or a decoder.
 */
#include "platform/audio/internal/ffmpeg.h"

#include <cmath>
#include <mutex>
#include <stdexcept>

#include <fmt/format.h>
extern "C" {
#include <libavutil/opt.h>
}

namespace selvik {
namespace {

constexpr int INPUT_BUFFER_BYTES = 32 << 10;
// The largest single block that FFmpeg may allocate, 64 MiB, not a total.
constexpr std::size_t MAX_ALLOCATION = 64 << 20;
constexpr int MAX_STREAMS = 8;
constexpr int MAX_PIXELS = 4096 * 2304;
constexpr int MAX_BLOCK_SAMPLES = 1 << 20;
constexpr int MAX_CHANNELS = 8;
constexpr int MIN_RATE = 8000;
constexpr int MAX_RATE = 192000;
constexpr const char* DECODERS =
    "h264,hevc,mpeg4,vp8,vp9,aac,flac,mp3float,opus,vorbis,pcm_u8,pcm_s16le,pcm_s24le,pcm_s32le,pcm_f32le";

void Require(int result, std::string_view problem) {
    if (result >= 0) return;
    char text[AV_ERROR_MAX_STRING_SIZE];
    throw std::runtime_error(fmt::format("{} ({})", problem, av_make_error_string(text, sizeof text, result)));
}

template <class T>
T* Allocated(T* memory) {
    if (!memory) throw std::bad_alloc();
    return memory;
}

// The buffer is freed through the context, because FFmpeg may have replaced the one it was given,
// and avio_context_free leaves it alone.
void FreeInput(AVIOContext* input) {
    av_freep(&input->buffer);
    avio_context_free(&input);
}

}  // namespace

FfmpegOwned<AVFrame> MakeFfmpegFrame() {
    return {Allocated(av_frame_alloc()), [](AVFrame* old) { av_frame_free(&old); }};
}

Demuxer::Demuxer(MediaBytes& bytes, const char* formats)
    : bytes(bytes),
      size(bytes.Size()),
      input(nullptr, FreeInput),
      file(nullptr, [](AVFormatContext* old) { avformat_close_input(&old); }),
      packet(Allocated(av_packet_alloc()), [](AVPacket* old) { av_packet_free(&old); }) {
    static std::once_flag configured;
    std::call_once(configured, [] {
        av_log_set_level(AV_LOG_QUIET);
        av_max_alloc(MAX_ALLOCATION);
    });

    const auto read = [](void* self, std::uint8_t* into, int count) {
        return static_cast<Demuxer*>(self)->ReadBytes({reinterpret_cast<char*>(into), static_cast<std::size_t>(count)});
    };
    const auto seek = [](void* self, std::int64_t target, int whence) {
        return static_cast<Demuxer*>(self)->SeekBytes(target, whence);
    };
    auto* buffer = static_cast<std::uint8_t*>(Allocated(av_malloc(INPUT_BUFFER_BYTES)));
    // The callbacks get `this`, so the Demuxer must stay at its address.
    input.reset(Allocated(avio_alloc_context(buffer, INPUT_BUFFER_BYTES, 0, this, read, nullptr, seek)));

    AVFormatContext* opened = Allocated(avformat_alloc_context());
    opened->pb = input.get();
    opened->io_open = [](AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) { return AVERROR(EPERM); };
    opened->format_whitelist = Allocated(av_strdup(formats));
    opened->max_streams = MAX_STREAMS;
    // A failure frees the context.
    const int result = avformat_open_input(&opened, "", nullptr, nullptr);
    // Null after a failure, so nothing is freed twice. `input` is declared before `file` and so
    // outlives it, as the open file still points to it.
    file.reset(opened);
    Check(result);
    for (AVStream* stream : std::span(file->streams, file->nb_streams)) stream->discard = AVDISCARD_ALL;
}

int Demuxer::ReadBytes(std::span<char> into) {
    if (failure) return AVERROR(EIO);
    try {
        // A seek may have gone past the end, where Read must not be called. No bytes are reported
        // as AVERROR_EOF, because FFmpeg does not take 0 for the end.
        const auto count = offset < size ? static_cast<int>(bytes.Read(offset, into)) : 0;
        offset += count;
        return count > 0 ? count : AVERROR_EOF;
    } catch (...) {
        failure = std::current_exception();
        return AVERROR(EIO);
    }
}

std::int64_t Demuxer::SeekBytes(std::int64_t target, int whence) {
    if (whence == AVSEEK_SIZE) return size;
    return whence == SEEK_SET && target >= 0 ? offset = target : AVERROR(EINVAL);
}

// A stored exception comes first, even when FFmpeg reports success, as its own code would only say
// that reading failed. It is never cleared, so later calls that check throw it again.
void Demuxer::Check(int result) {
    if (failure) std::rethrow_exception(failure);
    Require(result, "The file is damaged, or of a kind that cannot be played");
}

const AVStream* Demuxer::Select(AVMediaType type) {
    for (AVStream* stream : std::span(file->streams, file->nb_streams)) {
        // Cover art counts as a video stream and would otherwise be taken for the picture track.
        if (stream->codecpar->codec_type != type || stream->disposition & AV_DISPOSITION_ATTACHED_PIC) continue;
        stream->discard = AVDISCARD_DEFAULT;
        return stream;
    }
    return nullptr;
}

double Demuxer::Length(const AVStream& stream) const {
    // An unknown duration is negative. 180000 units of 1/90000 s are 2 seconds; the file's own
    // duration counts microseconds.
    if (stream.duration > 0) return static_cast<double>(stream.duration) * av_q2d(stream.time_base);
    return file->duration > 0 ? static_cast<double>(file->duration) / AV_TIME_BASE : 0;
}

const AVPacket* Demuxer::Next() {
    // An empty packet would tell the decoder that the stream has ended, and a demuxer may still
    // give packets of discarded streams, so both are skipped.
    do {
        av_packet_unref(packet.get());
        const int result = av_read_frame(file.get(), packet.get());
        if (result == AVERROR_EOF && !failure) return nullptr;
        Check(result);
    } while (packet->size == 0 || file->streams[packet->stream_index]->discard == AVDISCARD_ALL);
    return packet.get();
}

// 1.5 seconds become 1500000 microseconds and, in a time base of 1/90000, stamp 135000. Decoders
// are not touched: they keep what they were sent until their Reset.
void Demuxer::Seek(const AVStream& stream, double seconds) {
    const auto stamp = av_rescale_q(std::llround(seconds * AV_TIME_BASE), av_get_time_base_q(), stream.time_base);
    // Before the first key frame there is none to go back to.
    const int result = av_seek_frame(file.get(), stream.index, stamp, AVSEEK_FLAG_BACKWARD);
    Check(result >= 0 ? result : av_seek_frame(file.get(), stream.index, stamp, 0));
}

PacketDecoder::PacketDecoder(const AVStream& stream)
    : codec(Allocated(avcodec_alloc_context3(nullptr)), [](AVCodecContext* old) { avcodec_free_context(&old); }) {
    const AVCodecParameters& track = *stream.codecpar;
    // Multiplied in 64 bits so that large sizes cannot overflow int. max_pixels below covers sizes
    // that only show while decoding.
    if (std::int64_t{track.width} * track.height > MAX_PIXELS)
        throw std::runtime_error(fmt::format("A picture of {}x{} is too large", track.width, track.height));
    const auto problem = fmt::format("A track of {} cannot be decoded", avcodec_get_name(track.codec_id));
    Require(avcodec_parameters_to_context(codec.get(), &track), problem);
    codec->codec_whitelist = Allocated(av_strdup(DECODERS));
    codec->max_pixels = MAX_PIXELS;
    codec->max_samples = MAX_BLOCK_SAMPLES;
    codec->pkt_timebase = stream.time_base;
    Require(avcodec_open2(codec.get(), avcodec_find_decoder(track.codec_id), nullptr), problem);
}

// A packet is also refused while finished frames wait, so call Receive until it gives none before
// sending the next one.
bool PacketDecoder::Send(const AVPacket* packet) { return avcodec_send_packet(codec.get(), packet) >= 0; }

const AVFrame* PacketDecoder::Receive() {
    return avcodec_receive_frame(codec.get(), frame.get()) >= 0 ? frame.get() : nullptr;
}

void Resampler::Configure(const AVFrame& frame) {
    const SoundFormat format{frame.sample_rate, frame.ch_layout.nb_channels};
    if (converter && format == input && frame.format == inputSampleType) return;
    if (format.rate < MIN_RATE || format.rate > MAX_RATE || format.channels < 1 || format.channels > MAX_CHANNELS)
        throw std::runtime_error(fmt::format("{} channels at {} Hz cannot be played", format.channels, format.rate));
    input = format;
    inputSampleType = frame.format;

    // The layouts follow from the channel counts alone: 2 is taken as stereo.
    AVChannelLayout from;
    AVChannelLayout to;
    av_channel_layout_default(&from, input.channels);
    av_channel_layout_default(&to, output.channels);
    SwrContext* made = nullptr;
    Require(swr_alloc_set_opts2(&made, &to, AV_SAMPLE_FMT_FLT, output.rate, &from,
                                static_cast<AVSampleFormat>(frame.format), input.rate, 0, nullptr),
            "The sound cannot be converted");
    converter.reset(made);
    // Otherwise a mix of several channels into one is louder than they are.
    Require(av_opt_set_double(made, "rematrix_maxval", 1, 0), "The sound cannot be converted");
    // Initialising applies the options, so they must be set before this call.
    Require(swr_init(made), "The sound cannot be converted");
}

std::vector<float> Resampler::Convert(const AVFrame* frame) {
    if (frame) Configure(*frame);
    if (!converter) return {};
    const int given = frame ? frame->nb_samples : 0;
    // An upper limit that includes samples still held back; the surplus is cut off below.
    const int room = std::max(swr_get_out_samples(converter.get(), given), 0);
    std::vector<float> samples(static_cast<std::size_t>(room) * output.channels);
    auto* into = reinterpret_cast<std::uint8_t*>(samples.data());
    const auto** from = frame ? const_cast<const std::uint8_t**>(frame->extended_data) : nullptr;
    const int made = swr_convert(converter.get(), &into, room, from, given);
    Require(made, "The sound cannot be converted");
    // Counts are per channel: 1000 samples made for 2 channels keep 2000 floats.
    samples.resize(static_cast<std::size_t>(made) * output.channels);
    return samples;
}

}  // namespace selvik
