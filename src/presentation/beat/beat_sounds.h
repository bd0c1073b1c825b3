#pragma once

#include "platform/audio/sound_clip.h"
#include "platform/audio/sound_source.h"

namespace selvik::Tamber {

/// A pool of sources, which grows so that no sound is cut off. Templates name it "Tamber.SoundManager".
class SoundManager : public Component {
public:
    /// Without a clip nothing happens.
    void PlaySound(std::shared_ptr<SoundClip> clip, float volume);

    int _bankSize = 0;

private:
    void OnStart() override;
    SoundSource& AddSource();

    std::vector<Ref<SoundSource>> sources;

    SELVIK_FIELDS(SoundManager, Component, _bankSize)
};

/// The sound of a sequencer.
class PlaySounds : public Component {
public:
    void KeyDown(float volume) const;

    Ref<SoundManager> _soundManager;
    std::shared_ptr<SoundClip> mySample;

    SELVIK_FIELDS(PlaySounds, Component, _soundManager, mySample)
};

/// A metronome.
class PlaySoundsOnBeat : public Component {
public:
    Ref<SoundManager> _soundManager;
    std::shared_ptr<SoundClip> _tap;
    std::shared_ptr<SoundClip> _tick;
    std::vector<std::shared_ptr<SoundClip>> _strum;

private:
    void OnUpdate() override;

    int randomStrum = 0;

    SELVIK_FIELDS(PlaySoundsOnBeat, Component, _soundManager, _tap, _tick, _strum)
};

}  // namespace selvik::Tamber
