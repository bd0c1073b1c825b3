#pragma once

#include <deque>

#include "core/singletons/singleton_component.h"
#include "platform/audio/sound_source.h"

namespace selvik {

/// One without a clip is empty, and playing it does nothing.
struct SoundElement {
    explicit operator bool() const { return audioClip != nullptr; }
    bool operator==(const SoundElement&) const = default;

    std::shared_ptr<SoundClip> audioClip;
    float volume = 1;

    SELVIK_DATA(SoundElement, audioClip, volume)
};

struct SoundData {
    std::vector<SoundElement> Data;

    SELVIK_DATA(SoundData, Data)
};

/// Plays the interface's sounds and the background music. A name is that of a clip in the built-in list, in any case.
class SoundManager final : public SingletonComponent<SoundManager> {
public:
    static constexpr int cNumChannel = 16;

    void Initialize(const std::string& soundDataPath);

    /// One effect starts in each frame, or is dropped when all channels are busy. One that is waiting is not added
    /// again.
    void PlaySE(const SoundElement& element);
    void PlaySE(std::string_view soundName) { PlaySE(GetSoundElement(soundName)); }
    /// Fades out what is playing now, and nothing that starts later.
    void StopAllSE();
    void ClearAllSERequest() { seRequestQueue.clear(); }

    /// Loops. The clip that is already playing goes on, even if it was fading out.
    void PlayBGM(const SoundElement& element);
    void PlayBGM(std::string_view soundName) { PlayBGM(GetSoundElement(soundName)); }
    void StopBGM(float fadeout);

private:
    void OnUpdate() override;
    SoundElement GetSoundElement(std::string_view name) const;

    Ref<SoundSource> bgmSource;
    bool isBgmFading = false;
    std::vector<Ref<SoundSource>> seSources;
    std::deque<SoundElement> seRequestQueue;
    SoundData embeddedSoundData;
};

}  // namespace selvik
