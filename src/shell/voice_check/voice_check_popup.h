#pragma once

#include <functional>

#include "core/popups/base_popup.h"
#include "core/sound/sound_manager.h"
#include "live/greeting/remaining_time_ui.h"
#include "platform/streams/observable_value.h"
#include "platform/tween/tween.h"
#include "platform/ui/label.h"
#include "platform/ui/widgets/button.h"
#include "shell/voice_check/volume_gauge.h"

namespace selvik {

/// Asks a few questions aloud and listens to each answer through the gauge's microphone.
class VoiceCheckPopup final : public BasePopup {
public:
    /// The microphone icon's alpha while nothing is listened to.
    static constexpr float INACTIVE_ALPHA = 0.4f;

    struct VoiceCheckQuestion {
        std::string text;
        SoundElement sound;

        SELVIK_DATA(VoiceCheckQuestion, text, sound)
    };

    /// True while the app is in the background.
    const ReadOnlyValue<bool>& AppPauseProperty() const { return appPause; }

    /// Plays the question panel's opening, which sets the pace of each question.
    Tween PlayQuestionWindowOpen();

    Ref<Button> backButton;
    Ref<Button> skipButton;
    Ref<SceneObject> micRoot;
    Ref<VolumeGauge> volumeGauge;
    Ref<SceneObject> questionWindow;
    Ref<Label> textQuestion;
    Ref<Label> textProgress;
    Ref<RemainingTimeUI> remainingTimeUI;
    Ref<UiGroup> micCanvasGroup;
    std::vector<VoiceCheckQuestion> questions;
    float questionOpenSeconds = 0.35f;

private:
    void OnPause(bool isPaused) override { appPause.Set(isPaused); }

    ObservableValue<bool> appPause{false};

    SELVIK_FIELDS(VoiceCheckPopup, BasePopup, backButton, skipButton, micRoot, volumeGauge, questionWindow,
                  textQuestion, textProgress, remainingTimeUI, micCanvasGroup, questions, questionOpenSeconds)
};

/// The voice check before a talk: each question is heard, then answered aloud for `ANSWER_SECONDS`. Silence ends it
/// at once; a quiet answer asks for a louder one; a loud enough answer in any question makes the check a success,
/// which the device remembers so that later checks may be skipped. The caller is told one `VoiceCheckResult` and
/// decides what follows.
class VoiceCheckPopupPresenter final : public BasePopupPresenter {
public:
    static constexpr float ANSWER_SECONDS = 5;
    static constexpr float MIC_FADE_SECONDS = 0.5f;

    enum class VoiceCheckResult { Failed = 0, Succeeded = 1, Skipped = 2, Retry = 3, BackToHome = 4 };

    struct Param {
        std::function<void(VoiceCheckResult)> CallbackOnClosed;
    };

    std::string TemplatePath() const override { return "Popup/VoiceCheckPopup"; }
    /// Keeps a `Param`; any other parameter leaves it without a caller.
    Task<bool> BeforeInit(IParam param) override;
    Task<bool> Init(Ref<BasePopup> popup, IParam param) override;

private:
    Routine StartQuestion();
    void EndQuestion();
    /// Ends the question once the fan has made up her mind about the skip or the way back.
    Routine endAfterTheChoice();
    /// A finger on the skip or back button, or the question that either asks.
    bool isChoosing() const;
    void EndCheck();
    void OnPause();
    void OnBack();
    void OnSkip();
    /// Shows a message whose buttons close it before they act.
    void ShowMessage(std::string body, std::string label1, std::function<void()> action1, std::string label2 = {},
                     std::function<void()> action2 = {});
    /// Closes the message that asked, and tells the caller.
    void ReportFromMessage(VoiceCheckResult result);
    /// Once: the first result ends the check.
    void report(VoiceCheckResult result);
    void SetCountdownPause(bool pause);

    std::shared_ptr<ICouldInputVoiceUseCase> couldInputVoiceUseCase;
    std::shared_ptr<ISetCouldInputVoiceResultUseCase> setCouldInputVoiceResultUseCase;
    std::shared_ptr<IIsSucceededVoiceVolumeCheckUseCase> isSucceededVoiceVolumeCheckUseCase;
    std::shared_ptr<IIsEverSucceededVoiceVolumeCheckUseCase> isEverSucceededVoiceVolumeCheckUseCase;
    std::shared_ptr<ISaveVoiceVolumeCheckResultUseCase> saveVoiceVolumeCheckResultUseCase;
    std::optional<VolumeGaugePresenter> volumeGaugePresenter;
    Param param;
    Ref<VoiceCheckPopup> view;
    bool isShowSkipButton = false;
    int currentStep = 1;
    /// From the start of an answer's countdown until it ends.
    bool isListening = false;
    bool hasReported = false;
    /// The app went to the background: the check only waits for the error message's button.
    bool isInterrupted = false;
    /// The skip's or the way back's question is open.
    bool isAsking = false;
    /// The time ran out while the fan chose.
    bool isEndPending = false;
};

const char* ToString(VoiceCheckPopupPresenter::VoiceCheckResult result);

}  // namespace selvik
