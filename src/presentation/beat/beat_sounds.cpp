/*
 * Plays sounds through a pool of child sources, either on request or in time with the shared beat
 * counters.
 */
#include "presentation/beat/beat_sounds.h"

#include "platform/math/random.h"
#include "platform/scene/scene_object.h"
#include "presentation/beat/beat_per_minute.h"

namespace selvik::Tamber {

void SoundManager::OnStart() {
    while (std::ssize(sources) < _bankSize) AddSource();
}

SoundSource& SoundManager::AddSource() {
    return *sources.emplace_back(SceneObject::Create("sound", &Owner()).AddComponent<SoundSource>());
}

void SoundManager::PlaySound(std::shared_ptr<SoundClip> clip, float volume) {
    if (!clip) return;
    // Takes the first source that is not playing; if all are busy, the pool gains one, which stays
    // for later sounds.
    const auto idle = std::ranges::find_if(sources, [](const auto& source) { return source && !source->IsPlaying(); });
    auto& source = idle == sources.end() ? AddSource() : **idle;
    source.SetClip(std::move(clip));
    source.SetVolume(volume);
    source.Play();
}

void PlaySounds::KeyDown(float volume) const {
    if (_soundManager) _soundManager->PlaySound(mySample, volume);
}

void PlaySoundsOnBeat::OnUpdate() {
    if (!_soundManager) return;
    if (const Beat beat = BeatPerMinute::full; beat.hasTicked) {
        _soundManager->PlaySound(_tap, 1);
        // Chosen on even beats, before the eighths below use it, so one strum serves two beats.
        if (beat.count % 2 == 0 && !_strum.empty()) randomStrum = Random::Index(static_cast<int>(_strum.size()));
    }
    if (!BeatPerMinute::eighth.hasTicked) return;
    // Eight slots make one beat: the tick sounds in 0, 2, 4 and 6, the strum in 2 and 4.
    const int slot = BeatPerMinute::eighth.count % 8;
    if (slot % 2 == 0) _soundManager->PlaySound(_tick, 0.1f);
    if ((slot == 2 || slot == 4) && !_strum.empty()) _soundManager->PlaySound(_strum[randomStrum], 1);
}

}  // namespace selvik::Tamber
