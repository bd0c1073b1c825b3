#pragma once

#include "platform/audio/sound_clip.h"
#include "platform/scene/component.h"

namespace selvik {

class Playback;

/// Plays clips, flat or from its object's place. It is silent and stopped unless it is active and enabled. Without a
/// sound card it behaves just the same.
class SoundSource : public Component {
public:
    /// After whatever moves it or the listener.
    static constexpr int LATE_ORDER = 10000;

    SoundSource();
    ~SoundSource() override;

    const std::shared_ptr<SoundClip>& Clip() const { return clip; }
    /// Another clip stops the one that is playing, and starts at its beginning.
    void SetClip(std::shared_ptr<SoundClip> value);

    /// Goes on after `Pause`; otherwise starts over, or at the time that was set while it was stopped.
    void Play();
    void Pause();
    /// Also ends the one-shots.
    void Stop();
    /// Of the source's own clip. False while paused.
    bool IsPlaying() const;
    /// Plays `sound` once, on top of anything else, at `level` times the volume.
    void PlayOnce(std::shared_ptr<SoundClip> sound, float level = 1);

    /// Seconds into the clip.
    double Time() const;
    void SetTime(double seconds);

    float Volume() const { return volume; }
    /// Clamped to 0..1.
    void SetVolume(float value) { volume = Clamp01(value); }

    /// The latest samples of the first channel, up to 4,096, as they are before filters, volume and muting.
    void ReadOutput(std::span<float> samples) const;

    bool loop = false;
    bool mute = false;
    bool playOnEnable = false;
    /// Heard from where its object is: at full volume up to `minDistance`, then falling in inverse proportion to the
    /// distance as far as `maxDistance`.
    bool spatial = false;
    float minDistance = 1;
    float maxDistance = 500;

private:
    struct OneShot {
        std::unique_ptr<Playback> playback;
        float level;
    };

    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override { Stop(); }
    void StartAt(std::int64_t frame);
    bool IsUnderWay() const;

    std::shared_ptr<SoundClip> clip;
    float volume = 1;
    bool paused = false;
    std::int64_t startFrame = 0;
    std::unique_ptr<Playback> playback;
    std::vector<OneShot> oneShots;

    SELVIK_FIELDS(SoundSource, Component, clip, volume, loop, mute, playOnEnable, spatial, minDistance, maxDistance)
};

}  // namespace selvik
