#pragma once

#include "platform/scene/component.h"
#include "platform/ui/image.h"
#include "realtime/voice/mic_handler.h"
#include "shell/voice_check/voice_check_repository.h"

namespace selvik {

/// The microphone of the voice check and the bar that shows its level. The microphone rests while the app is in the
/// background, and records again on coming back if it was recording.
class VolumeGauge final : public Component {
public:
    void SetFill(float amount) {
        if (volumeGaugeImage) volumeGaugeImage->SetFill(amount);
    }
    float Fill() const { return volumeGaugeImage ? volumeGaugeImage->Fill() : 0; }

    Ref<Image> volumeGaugeImage;
    Ref<MicHandler> micHandler;
    int sampleNum = 376;
    int micIndex = 0;

    /// Also forgets that it should record again on coming back.
    void StopMic();

private:
    void OnPause(bool isPaused) override;

    bool isRecordingBeforePause = false;

    SELVIK_FIELDS(VolumeGauge, Component, volumeGaugeImage, micHandler, sampleNum, micIndex)
};

/// Measures the microphone in every frame while it listens, and tells the result cache what it heard: any level
/// at all, and a level loud enough for a talk. A loud enough level counts for the rest of the check.
class VolumeGaugePresenter {
public:
    /// The gauge's fill for a level, which is the mean of the squared samples.
    static constexpr float FILL_PER_LEVEL = 166;

    explicit VolumeGaugePresenter(Ref<VolumeGauge> gauge);

    /// Starts a check: forgets the last one's results, and makes the microphone ready without recording.
    void Initialize();
    void StartVolumeCheck();
    /// The microphone stops, and the level is no longer measured.
    void StopVolumeCheck();
    /// Measuring stops and the gauge empties; the microphone goes on.
    void ResetGauge();

private:
    void Measure();

    std::shared_ptr<IIsCheckEnoughVoiceVolumeUseCase> isCheckEnoughVoiceVolumeUseCase;
    std::shared_ptr<IIsSucceededVoiceVolumeCheckUseCase> isSucceededVoiceVolumeCheckUseCase;
    std::shared_ptr<ISetVoiceVolumeCheckResultUseCase> setVoiceVolumeCheckResultUseCase;
    std::shared_ptr<ISetCouldInputVoiceResultUseCase> setCouldInputVoiceResultUseCase;
    Ref<VolumeGauge> volumeGauge;
    bool isWorking = false;
    Subscription measuring;
};

}  // namespace selvik
