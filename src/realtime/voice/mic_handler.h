#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/sound_filter.h"
#include "platform/audio/sound_source.h"

namespace selvik {

class StartingMicrophone;

/// Records the microphone through its object's source for the voice check, and gives the latest samples. The source
/// plays it silenced, so that the microphone is never heard.
class MicHandler : public SoundFilter {
public:
    /// Each clip records this long, and the next one starts after it.
    static constexpr double CLIP_SECONDS = 10;
    /// How long a clip waits for the microphone to start before it plays anyway.
    static constexpr int MAX_START_FRAMES = 60;

    /// Picks the device, the last one when `micIndex` is beyond it.
    void Initialize(int sampleCount, int micIndex);
    void Record();
    void Stop();
    /// The source's latest samples, `sampleCount` of them, as they were at this frame.
    const std::vector<float>& GetData();

    bool isReady() const { return initialized; }
    bool isRecording() const { return recording; }
    std::shared_ptr<SoundClip> clip() const { return source ? source->Clip() : nullptr; }
    /// Hertz between two bins of a spectrum of `sampleCount` samples; 0 without a clip or samples.
    float df() const;

    void Filter(std::span<float> samples, int channels) override;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnPause(bool isPaused) override;
    void StartClip();
    void DropClip();

    Ref<SoundSource> source;
    int sampleCount = 1024;
    std::vector<float> data;
    std::string micName;
    int minFreq = 0;
    int maxFreq = 0;
    bool initialized = false;
    bool recording = false;
    std::int64_t lastFrameCount = -1;
    /// The clip's microphone until it has started, and the frames that it has been waited for.
    std::shared_ptr<StartingMicrophone> starting;
    int startFrames = 0;
};

}  // namespace selvik
