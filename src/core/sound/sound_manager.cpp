/*
 * Plays one looping BGM and several sound effects at once, each on its own `SoundSource`. `PlaySE`
 * only queues a request, and `OnUpdate` hands it to an idle source. `Initialize` has to come
 * first, as it creates the sources.
 */
#include "core/sound/sound_manager.h"

#include <fmt/format.h>

#include "core/log/live_debug.h"
#include "platform/text/unicode.h"
#include "platform/tween/tweens.h"

namespace selvik {
namespace {

constexpr float SE_FADE_SECONDS = 0.2f;

void Play(SoundSource& source, const SoundElement& element) {
    // A fade that is still running would end the new sound.
    Tween::KillAll(source);
    source.SetVolume(element.volume);
    source.SetClip(element.audioClip);
    if (!source.IsPlaying()) source.Play();
}

void FadeOut(SoundSource& source, float seconds) {
    // Dropping the clip at the end frees the source for another sound. The volume stays at 0 until
    // `Play` sets it again.
    Tweens::Volume(source, 0, seconds).OnComplete([source = Ref(source)] { source->SetClip(nullptr); });
}

}  // namespace

void SoundManager::Initialize(const std::string& soundDataPath) {
    if (const auto data = AssetStore::BuiltIn().Load<SoundData>(soundDataPath)) {
        embeddedSoundData = *data;
    } else {
        LiveDebug::LogError(soundDataPath + " Load Error");
    }
    bgmSource = SceneObject::Create("BGM", &Owner()).AddComponent<SoundSource>();
    bgmSource->loop = true;
    for (int i = 0; i < cNumChannel; ++i)
        seSources.emplace_back(SceneObject::Create(fmt::format("SE{}", i), &Owner()).AddComponent<SoundSource>());
}

SoundElement SoundManager::GetSoundElement(std::string_view name) const {
    const auto wanted = Unicode::ToLower(name);
    for (const auto& element : embeddedSoundData.Data)
        if (element && Unicode::ToLower(element.audioClip->Name()) == wanted) return element;
    LiveDebug::LogError(fmt::format("Not found -> {}", name));
    return {};
}

void SoundManager::PlaySE(const SoundElement& element) {
    // An element that is still waiting is not queued twice, so several equal requests in one frame
    // sound once.
    if (element && std::ranges::find(seRequestQueue, element) == seRequestQueue.end())
        seRequestQueue.push_back(element);
}

void SoundManager::OnUpdate() {
    if (seRequestQueue.empty()) return;
    const auto idle = std::ranges::find_if(seSources, [](const auto& source) { return !source->IsPlaying(); });
    if (idle != seSources.end()) Play(**idle, seRequestQueue.front());
    // One request is taken per update, so two made together start a frame apart. It is removed
    // even when no source is idle: a late effect is dropped, not delayed.
    seRequestQueue.pop_front();
}

void SoundManager::StopAllSE() {
    // Cleared first, or waiting requests would still start after the stop.
    ClearAllSERequest();
    for (const auto& source : seSources) FadeOut(*source, SE_FADE_SECONDS);
}

void SoundManager::PlayBGM(const SoundElement& element) {
    // Asking for the BGM that is already playing lets it run on. During a fade the same clip is
    // accepted, which cancels the fade and restores the volume.
    if (!element || (bgmSource->Clip() == element.audioClip && !isBgmFading)) return;
    isBgmFading = false;
    Play(*bgmSource, element);
}

void SoundManager::StopBGM(float fadeout) {
    isBgmFading = true;
    FadeOut(*bgmSource, fadeout);
}

}  // namespace selvik
