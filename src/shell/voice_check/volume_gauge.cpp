/*
 * Turns microphone samples into a gauge fill and two remembered results. `Initialize` has to come
 * first, since it readies the microphone that `StartVolumeCheck` records with. From then on a
 * per-frame subscription runs `Measure` until `StopVolumeCheck` or `ResetGauge` disposes it.
 */
#include "shell/voice_check/volume_gauge.h"

#include <numeric>

#include "platform/streams/timers.h"
#include "service/wiring/implements_factory.h"

namespace selvik {

void VolumeGauge::StopMic() {
    // Cleared even without a microphone, so that a stop made in the background is not undone on
    // coming back.
    isRecordingBeforePause = false;
    if (micHandler) micHandler->Stop();
}

void VolumeGauge::OnPause(bool isPaused) {
    if (!micHandler) return;
    if (isPaused) {
        // Has to be read before `Stop`, which ends the recording that it asks about.
        isRecordingBeforePause = micHandler->isRecording();
        micHandler->Stop();
    } else if (std::exchange(isRecordingBeforePause, false)) {
        micHandler->Record();
    }
}

VolumeGaugePresenter::VolumeGaugePresenter(Ref<VolumeGauge> gauge)
    : isCheckEnoughVoiceVolumeUseCase(ImplementsFactory::Create<IIsCheckEnoughVoiceVolumeUseCase>()),
      isSucceededVoiceVolumeCheckUseCase(ImplementsFactory::Create<IIsSucceededVoiceVolumeCheckUseCase>()),
      setVoiceVolumeCheckResultUseCase(ImplementsFactory::Create<ISetVoiceVolumeCheckResultUseCase>()),
      setCouldInputVoiceResultUseCase(ImplementsFactory::Create<ISetCouldInputVoiceResultUseCase>()),
      volumeGauge(std::move(gauge)) {}

void VolumeGaugePresenter::Initialize() {
    VoiceVolumeCheckResultCache::Clear();
    auto& mic = *volumeGauge->micHandler;
    if (!mic.isReady()) {
        mic.Initialize(volumeGauge->sampleNum, volumeGauge->micIndex);
        mic.Stop();
    }
}

void VolumeGaugePresenter::StartVolumeCheck() {
    isWorking = true;
    auto& mic = *volumeGauge->micHandler;
    if (!mic.isRecording()) mic.Record();
    // Drops the subscription of an earlier start, so that one frame is not measured twice.
    measuring.Dispose();
    measuring = EveryFrame().Subscribe([this] { Measure(); }).AddTo(*volumeGauge);
}

void VolumeGaugePresenter::StopVolumeCheck() {
    isWorking = false;
    measuring.Dispose();
    if (volumeGauge) volumeGauge->StopMic();
}

void VolumeGaugePresenter::ResetGauge() {
    isWorking = false;
    measuring.Dispose();
    if (volumeGauge) volumeGauge->SetFill(0);
}

void VolumeGaugePresenter::Measure() {
    if (!isWorking || !volumeGauge) return;
    const auto& samples = volumeGauge->micHandler->GetData();
    if (samples.empty()) return;
    // Samples of 0.05 and -0.05 give 0.0025, a fill of 0.415 that is still too quiet; 0.06 and
    // -0.06 give 0.0036, which is enough.
    const float level = std::transform_reduce(samples.begin(), samples.end(), 0.0f, std::plus<>(),
                                              [](float sample) { return sample * sample; }) /
                        static_cast<float>(samples.size());
    // Pure silence leaves the last fill and both results as they are.
    if (level <= 0) return;
    volumeGauge->SetFill(level * FILL_PER_LEVEL);
    setCouldInputVoiceResultUseCase->Execute(true);
    // Once a loud level is stored, a later quiet frame must not overwrite it with false.
    if (!isSucceededVoiceVolumeCheckUseCase->Execute({}))
        setVoiceVolumeCheckResultUseCase->Execute(isCheckEnoughVoiceVolumeUseCase->Execute(level));
}

}  // namespace selvik
