/*
 * Turns a file's packets into RGBA pictures and float sound, with their times in seconds. Pictures
 * and sound have a demuxer and a decoder of their own, both driven by `Decode`. The constructor
 * decodes the first picture into `upcoming`, and `Seek` and `NextPicture` refill it, so an empty
 * one means the end or a stop.
 */
#include "platform/video/internal/video_reader.h"

#include <algorithm>

extern "C" {
#include <libswscale/swscale.h>
}

namespace selvik {
namespace {

/// Keeps the times that a file claims within what can be counted in samples.
constexpr double MAX_SECONDS = 1e6;

// Tells whether the last indexed packet runs past the end: one of 200 bytes at 900 does not fit a
// file of 1000. Without an index `last` is -1, no entry is found, and the file passes.
bool IsCutShort(const AVStream& stream, std::int64_t fileSize) {
    const int last = avformat_index_get_entries_count(&stream) - 1;
    const AVIndexEntry* entry = avformat_index_get_entry(const_cast<AVStream*>(&stream), last);
    return entry && entry->pos > fileSize - entry->size;
}

}  // namespace

VideoReader::Track::Track(MediaBytes& bytes, AVMediaType type)
    : demuxer(bytes, "mov,matroska"), stream(demuxer.Select(type)) {
    if (!stream) return;
    if (IsCutShort(*stream, bytes.Size())) throw std::runtime_error("The file is cut short");
    decoder.emplace(*stream);
}

double VideoReader::Track::TimeOf(const AVFrame& frame) const {
    // A frame without a timestamp carries a hugely negative one, which the clamp turns into 0.
    return std::clamp(static_cast<double>(frame.best_effort_timestamp) * av_q2d(stream->time_base), 0.0, MAX_SECONDS);
}

VideoReader::VideoReader(MediaBytes& bytes, std::stop_token stop)
    : stop(std::move(stop)),
      pictures(bytes, AVMEDIA_TYPE_VIDEO),
      sound(bytes, AVMEDIA_TYPE_AUDIO),
      scaler(nullptr, sws_freeContext) {
    if (pictures.stream) upcoming = Decode(pictures);
    if (!upcoming) throw std::runtime_error("The file holds no picture");
}

double VideoReader::Length() const { return std::min(pictures.demuxer.Length(*pictures.stream), MAX_SECONDS); }

void VideoReader::Seek(double time) {
    for (Track* track : {&pictures, &sound}) {
        if (!track->stream) continue;
        // Only the pictures are sure to have an index.
        track->demuxer.Seek(*pictures.stream, std::min(time, MAX_SECONDS));
        track->decoder->Reset();
        track->isDrained = false;
    }
    // It can hold back samples of the old place, which must not run into the new sound.
    resampler.reset();
    upcoming = Decode(pictures);
}

// Feeds packets until a frame comes out. At the end of the file a null packet flushes the decoder,
// which then gives up the frames it held back. Null is returned after the last of them, or on a
// stop.
const AVFrame* VideoReader::Decode(Track& track) {
    while (!stop.stop_requested()) {
        const AVFrame* frame = track.decoder->Receive();
        if (frame || track.isDrained) return frame;
        const AVPacket* packet = track.demuxer.Next();
        track.isDrained = !packet;
        if (!track.decoder->Send(packet)) throw std::runtime_error("The video is damaged, or too large");
    }
    return nullptr;
}

// With pictures at 0, 0.04 and 0.08, a `time` of 0.05 gives the one at 0.04, and no other is
// converted. `current` takes its own reference before `Decode` moves the decoder on.
std::optional<VideoPicture> VideoReader::NextPicture(double time) {
    if (!upcoming) return {};
    const auto current = MakeFfmpegFrame();
    do {
        av_frame_unref(current.get());
        if (av_frame_ref(current.get(), upcoming) < 0) throw std::bad_alloc();
        upcoming = Decode(pictures);
    } while (upcoming && pictures.TimeOf(*upcoming) <= time);
    return VideoPicture{pictures.TimeOf(*current), Convert(*current)};
}

std::optional<VideoSamples> VideoReader::NextSound() {
    const AVFrame* frame = HasSound() ? Decode(sound) : nullptr;
    if (!frame) return {};
    if (!resampler) resampler.emplace(SOUND_FORMAT);
    return VideoSamples{sound.TimeOf(*frame), resampler->Convert(frame)};
}

Pixels VideoReader::Convert(const AVFrame& frame) {
    // With `MAX_SIDE` among the candidates nothing is enlarged: 3840 by 2160 becomes 1920 by 1080,
    // but 640 by 360 stays.
    const int longer = std::max({frame.width, frame.height, MAX_SIDE});
    Pixels pixels{std::max(frame.width * MAX_SIDE / longer, 1), std::max(frame.height * MAX_SIDE / longer, 1)};
    // The scaler needs padded rows to write into.
    if (converted->width != pixels.width || converted->height != pixels.height) {
        av_frame_unref(converted.get());
        converted->width = pixels.width;
        converted->height = pixels.height;
        converted->format = AV_PIX_FMT_RGBA;
        if (av_frame_get_buffer(converted.get(), 0) < 0) throw std::bad_alloc();
    }
    // The call reuses or frees the old context itself, so ownership is released to it.
    scaler.reset(sws_getCachedContext(scaler.release(), frame.width, frame.height,
                                      static_cast<AVPixelFormat>(frame.format), pixels.width, pixels.height,
                                      AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scaler) throw std::runtime_error("The video's pictures cannot be converted");
    constexpr int UNCHANGED = 1 << 16;
    const int* colors = sws_getCoefficients(frame.colorspace);
    // The frame's own matrix and range are used, since the scaler's defaults would shift the
    // colours of many videos.
    sws_setColorspaceDetails(scaler.get(), colors, frame.color_range == AVCOL_RANGE_JPEG, colors, 1, 0, UNCHANGED,
                             UNCHANGED);
    sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, converted->data, converted->linesize);

    const std::ptrdiff_t rowBytes = std::ptrdiff_t{pixels.width} * Pixels::CHANNELS;
    pixels.rgba.reserve(rowBytes * pixels.height);
    for (std::ptrdiff_t y = 0; y < pixels.height; ++y) {
        const std::uint8_t* row = converted->data[0] + y * converted->linesize[0];
        pixels.rgba.insert(pixels.rgba.end(), row, row + rowBytes);
    }
    return pixels;
}

}  // namespace selvik
