#pragma once

#include "platform/audio/sound_source.h"
#include "platform/render/texture.h"
#include "platform/streams/subject.h"

namespace selvik {

class VideoDecoder;

/// Plays an MP4 or WebM file into a texture, with its sound. Its time follows the frames, and stands still while the
/// decoder or the network is behind, or the component is disabled. Events come during its update.
class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    const std::string& Url() const { return url; }
    /// A file's path or an http(s) address. Stops the video before it.
    void SetUrl(std::string value);

    /// Opens the video without showing it.
    void Prepare();
    /// Prepares it when needed. At the end it starts over.
    void Play();
    void Pause();
    /// Closes the video and goes back to its start. The texture keeps the last picture.
    void Stop();
    bool IsPrepared() const { return isPrepared; }
    bool IsPlaying() const { return isPrepared && wantsToPlay; }

    /// In seconds, like the next two. 0 until it is prepared.
    double Length() const { return length; }
    double Time() const { return time; }
    /// Also before it is prepared. A video that is paused shows the picture at that time.
    void SetTime(double seconds);

    /// Always the same texture, which takes the size of each video.
    const std::shared_ptr<Texture>& Picture() const { return picture; }
    void ClearPicture(Color color);

    Observable<> Prepared() const { return prepared; }
    /// Each time that the end is reached, also in a loop. Without one it has paused on the last picture.
    Observable<> Ended() const { return ended; }
    /// With the reason, which is also logged. It has stopped.
    Observable<std::string> Failed() const { return failed; }

    bool loop = false;
    /// When it is not set, the first video with sound sets it to the object's own source, added if need be.
    Ref<SoundSource> soundSource;

private:
    void OnUpdate() override;
    void OnDisable() override { Silence(); }
    void OnDestroy() override { Stop(); }
    void Advance();
    void ReachEnd();
    void RunSound();
    void Silence();

    std::string url;
    std::unique_ptr<VideoDecoder> decoder;
    std::shared_ptr<Texture> picture;
    std::shared_ptr<SoundClip> soundTrack;
    double time = 0;
    double length = 0;
    bool isPrepared = false;
    bool wantsToPlay = false;
    bool showsPictures = false;
    Subject<> prepared;
    Subject<> ended;
    Subject<std::string> failed;

    SELVIK_FIELDS(VideoPlayer, Component, loop, soundSource)
};

}  // namespace selvik
