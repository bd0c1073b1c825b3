/*
 * Drives playback from `OnUpdate`: it polls the decoder, moves `time` on when enough is decoded,
 * puts the picture for that time into the texture, and then reports that the video is prepared or
 * has ended. The public calls change the flags, the time or the decoder, and the next update acts
 * on them. While `decoder` is empty, updates do nothing.
 */
#include "platform/video/video_player.h"

#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/scene/scene_object.h"
#include "platform/video/internal/video_decoder.h"

namespace selvik {

VideoPlayer::VideoPlayer() : picture(std::make_shared<Texture>()) { ClearPicture({0, 0, 0, 0}); }

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetUrl(std::string value) {
    Stop();
    url = std::move(value);
}

void VideoPlayer::Prepare() {
    // `time` may have been set already, and is where decoding starts.
    if (!decoder) decoder = std::make_unique<VideoDecoder>(url, time);
}

void VideoPlayer::Play() {
    Prepare();
    if (!wantsToPlay && length > 0 && time >= length) SetTime(0);
    wantsToPlay = showsPictures = true;
}

void VideoPlayer::Pause() {
    wantsToPlay = false;
    Silence();
}

void VideoPlayer::Stop() {
    // Comes first, since `Silence` recognises its clip by `soundTrack`, which is dropped below.
    Pause();
    decoder.reset();
    soundTrack.reset();
    time = length = 0;
    isPrepared = showsPictures = false;
}

void VideoPlayer::SetTime(double seconds) {
    // NaN fails the comparison too, and becomes 0.
    seconds = seconds > 0 ? seconds : 0;
    if (length > 0) seconds = std::min(seconds, length);
    if (std::exchange(time, seconds) != seconds && decoder) decoder->Seek(seconds);
}

void VideoPlayer::ClearPicture(Color color) { picture->SetPixels(Pixels::Filled(1, 1, color)); }

void VideoPlayer::OnUpdate() {
    if (!decoder) return;
    const auto status = decoder->Poll();
    if (!status.error.empty()) {
        // Stops before emitting, so that a handler can start another video at once. `status` is a
        // copy and outlives the decoder.
        Stop();
        Log::Error("A video cannot be played: " + status.error);
        return failed.Emit(status.error);
    }
    if (!status.isOpen) return;

    if (isPrepared && wantsToPlay) status.canAdvance ? Advance() : decoder->sound->Hold();
    if (showsPictures)
        if (auto pixels = decoder->Take(time)) picture->SetPixels(std::move(*pixels));

    if (!std::exchange(isPrepared, true)) {
        length = status.length;
        if (status.hasSound) soundTrack = SoundClip::Streamed(decoder->sound);
        prepared.Emit();
    } else if (wantsToPlay && status.isExhausted && time >= length) {
        ReachEnd();
    }
}

void VideoPlayer::Advance() {
    RunSound();
    time += Clock::Delta();
}

void VideoPlayer::ReachEnd() {
    // When the file gave no length, the time reached becomes it, so that `Play` can tell the end.
    length = length > 0 ? length : time;
    time = length;
    loop ? SetTime(0) : Pause();
    ended.Emit();
}

void VideoPlayer::RunSound() {
    if (!soundTrack) return;
    if (!soundSource) soundSource = Owner().GetOrAddComponent<SoundSource>();
    decoder->sound->RunAt(time);
    soundSource->SetClip(soundTrack);
    if (!soundSource->IsPlaying()) soundSource->Play();
}

void VideoPlayer::Silence() {
    // The source may have been given another clip meanwhile, which is left alone.
    if (soundTrack && soundSource && soundSource->Clip() == soundTrack) soundSource->SetClip(nullptr);
}

}  // namespace selvik
