/*
 * Runs the microphone as a streamed clip on a sound source and hands out the source's samples once
 * a frame. `Initialize` has to find a device before `Record` has any effect; from then on
 * `OnUpdate` does the work, opening the microphone, waiting until it delivers, and playing the
 * clip. When the source stops playing while `recording` is still set, the next update starts a new
 * clip.
 */
#include "realtime/voice/mic_handler.h"

#include <algorithm>

#include "platform/audio/microphone.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/scene/scene_object.h"

namespace selvik {

/// A microphone that can tell whether it has recorded anything yet, without losing what it has.
class StartingMicrophone : public SoundStream {
public:
    explicit StartingMicrophone(std::shared_ptr<SoundStream> microphone) : microphone(std::move(microphone)) {}

    SoundFormat Format() const override { return microphone->Format(); }

    /// Only before the source plays it.
    bool HasStarted() {
        // Asking means reading, and what is read is gone from the device, so it is kept in
        // `early`. The buffer is cut down to the count that was read; once it holds anything,
        // later calls read no more.
        if (early.empty()) {
            early.resize(static_cast<std::size_t>(Format().rate * Microphone::MAX_BACKLOG));
            early.resize(microphone->Read(early));
        }
        return !early.empty();
    }

    std::size_t Read(std::span<float> samples) override {
        // The kept samples go out first, then live ones. With 300 kept and requests of 128, the
        // third call takes the last 44 from `early` and asks the microphone for 84.
        const std::size_t first = std::min(samples.size(), early.size() - taken);
        std::copy_n(early.begin() + static_cast<std::ptrdiff_t>(taken), first, samples.begin());
        taken += first;
        return first + microphone->Read(samples.subspan(first));
    }

private:
    std::shared_ptr<SoundStream> microphone;
    std::vector<float> early;
    std::size_t taken = 0;
};

void MicHandler::OnCreate() { source = Owner().GetOrAddComponent<SoundSource>(); }

void MicHandler::Initialize(int sampleCount, int micIndex) {
    this->sampleCount = sampleCount;
    data.assign(std::max(sampleCount, 0), 0.0f);
    const auto devices = Microphone::Devices();
    // Leaves `initialized` as it was, so after a first call without a device `Record` refuses.
    if (devices.empty()) return Log::Warning("Microphone not connected!");
    const int last = static_cast<int>(devices.size()) - 1;
    if (micIndex > last) {
        Log::Warning("MIC_INDEX:" + std::to_string(micIndex) + " are changed to " + std::to_string(last) + ".");
        micIndex = last;
    }
    micName = devices[std::max(micIndex, 0)];
    Log::Info("Use:" + micName);
    minFreq = Microphone::MIN_RATE;
    maxFreq = Microphone::MAX_RATE;
    Log::Info("MIC_FREQ:" + std::to_string(minFreq) + ", " + std::to_string(maxFreq));
    // Applied after the log line, which therefore shows the device limits and not the rate that is
    // used.
    if ((minFreq == 0 && maxFreq == 0) || maxFreq > 44100) maxFreq = 44100;
    initialized = true;
}

void MicHandler::Record() {
    if (!initialized) return Log::Error("Mic has not been initialized yet!");
    recording = true;
}

void MicHandler::Stop() {
    DropClip();
    recording = false;
}

const std::vector<float>& MicHandler::GetData() {
    // Reads at most once per frame, so callers within a frame see the same samples.
    if (lastFrameCount != Clock::FrameNumber() && source) {
        source->ReadOutput(data);
        lastFrameCount = Clock::FrameNumber();
    }
    return data;
}

float MicHandler::df() const {
    const auto playing = clip();
    // At 44100 Hz and 1024 samples this is about 43.07.
    return playing && sampleCount != 0 ? static_cast<float>(playing->Format().rate) / sampleCount : 0;
}

void MicHandler::Filter(std::span<float> samples, int /*channels*/) { std::ranges::fill(samples, 0.0f); }

void MicHandler::OnUpdate() {
    if (!initialized || !recording || !source || source->IsPlaying()) return;
    if (!starting) StartClip();
    if (!starting) return;
    // A device takes a moment to start. It is waited for a frame at a time, and not for ever.
    if (!starting->HasStarted() && ++startFrames < MAX_START_FRAMES) return;
    // The count rises once per update without sound, so a silent device is played at the 60th.
    if (startFrames >= MAX_START_FRAMES)
        Log::Warning("The microphone " + micName + " has not started; it is played as it is");
    // An empty `starting` also lets `OnUpdate` open a new microphone after this clip.
    starting.reset();
    source->Play();
}

void MicHandler::StartClip() {
    auto microphone = Microphone::Open(micName, maxFreq);
    // It has said why; trying again in every frame would say it again.
    if (!microphone) {
        // `Record` has to be called again for another try.
        recording = false;
        return;
    }
    starting = std::make_shared<StartingMicrophone>(std::move(microphone));
    startFrames = 0;
    source->loop = false;
    source->SetClip(SoundClip::Streamed(starting, CLIP_SECONDS));
}

// Runs for pausing and resuming alike. `recording` is kept, so a later update starts a fresh clip.
void MicHandler::OnPause(bool /*isPaused*/) { DropClip(); }

void MicHandler::DropClip() {
    starting.reset();
    if (!source) return;
    source->Stop();
    source->SetClip(nullptr);
}

}  // namespace selvik
