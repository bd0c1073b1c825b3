#pragma once

#include <functional>
#include <mutex>

#include "platform/audio/internal/output.h"

namespace selvik {

class Playback;
class SceneObject;
class SoundFilter;

/// Mixes all playbacks, from the first sound on. The sound card asks for each slice on the audio thread, so nothing is
/// buffered in between. With no card, or once the clock is taken over, each frame mixes exactly its own length.
class Mixer {
public:
    static Mixer& Get();
    Mixer();

    /// Held while sound is made, and so while streams and filters run.
    [[nodiscard]] std::unique_lock<std::mutex> Lock() { return std::unique_lock(mutex); }

    void Add(Playback& playback);
    void Remove(Playback& playback);
    void Add(SoundFilter& filter);
    void Remove(SoundFilter& filter);
    /// With the lock held.
    void ApplyFilters(const SceneObject& object, std::span<float> samples, int channels);

    /// Is given all that is mixed.
    void SetRecorder(std::function<void(std::span<const float>)> value);

private:
    void OnFrame();
    void Open();
    void MixOneFrame();
    void Mix(std::span<float> samples);
    void FeedAll();
    void Close();

    std::mutex mutex;
    std::vector<Playback*> playbacks;
    std::vector<SoundFilter*> filters;
    std::function<void(std::span<const float>)> recorder;
    std::optional<SoundOutput> output;
    /// SDL's number for it, or 0.
    std::uint32_t card = 0;
    double unmixedFrames = 0;
};

}  // namespace selvik
