/*
 * Asks the questions one by one, measures the voice during each answer and reports one result to
 * the caller. `StartQuestion` plays a question and starts the countdown, whose zero comes back as
 * a global event to `EndQuestion`; the message shown there leads to the next question or to the
 * end. Going back, skipping and the app's pause can cut in at any point, so the flags
 * `isListening`, `isAsking`, `isInterrupted` and `hasReported` are checked after each wait and on
 * each entry. Each result passes through `report`, which lets only the first one out.
 */
#include "shell/voice_check/voice_check_popup.h"

#include <fmt/format.h>

#include "core/popups/popup_director.h"
#include "platform/tasks/waits.h"
#include "platform/tween/tweens.h"
#include "service/wiring/implements_factory.h"

namespace selvik {
namespace {

using Result = VoiceCheckPopupPresenter::VoiceCheckResult;

constexpr char NOT_HEARD_CHECK_MIC[] = "正しく聞き取れませんでした\nマイクの設定をお確かめください";
constexpr char NOT_HEARD_RETRY[] = "正しく聞き取れませんでした\nもう一度やり直しますか？";
constexpr char LOUDER_PLEASE[] = "ありがとうございます\n次はもう少しだけ大きな声でお願いします";
constexpr char LAST_QUESTION[] = "私も大好きです\n最後の質問です";
constexpr char NEXT_QUESTION[] = "ありがとうございます\n次の質問です";
constexpr char ALL_DONE[] = "質問は以上になります\n視聴方法の選択をしてください";
constexpr char PAUSED[] = "エラーが発生しました";
constexpr char BACK_TO_LIST[] = "チケット一覧に移動します\nよろしいですか？";
constexpr char SKIP[] = "タレントと会話できない場合があります\n本当にスキップしますか？";
constexpr char BACK_TO_DETAIL[] = "チケット詳細へ戻る";
constexpr float QUESTION_WINDOW_START_SCALE = 0.9f;

}  // namespace

Tween VoiceCheckPopup::PlayQuestionWindowOpen() {
    // Set anew for each question, as the last opening left the panel at 1. `OutBack` overshoots
    // the full size a little before it settles.
    questionWindow->transform.SetLocalScale(Vec3(QUESTION_WINDOW_START_SCALE));
    return Tweens::Scale(*questionWindow, 1, questionOpenSeconds).WithEase(Ease::OutBack);
}

Task<bool> VoiceCheckPopupPresenter::BeforeInit(IParam given) {
    // Parameters of another type are passed over, and the defaults of `param` stay.
    if (const auto* kept = given.As<Param>()) param = *kept;
    co_return true;
}

Task<bool> VoiceCheckPopupPresenter::Init(Ref<BasePopup> popup, IParam) {
    view = Ref(&popup->As<VoiceCheckPopup>());
    couldInputVoiceUseCase = ImplementsFactory::Create<ICouldInputVoiceUseCase>();
    setCouldInputVoiceResultUseCase = ImplementsFactory::Create<ISetCouldInputVoiceResultUseCase>();
    isSucceededVoiceVolumeCheckUseCase = ImplementsFactory::Create<IIsSucceededVoiceVolumeCheckUseCase>();
    isEverSucceededVoiceVolumeCheckUseCase = ImplementsFactory::Create<IIsEverSucceededVoiceVolumeCheckUseCase>();
    saveVoiceVolumeCheckResultUseCase = ImplementsFactory::Create<ISaveVoiceVolumeCheckResultUseCase>();
    volumeGaugePresenter.emplace(view->volumeGauge);

    view->textQuestion->SetText("");
    view->textQuestion->Owner().SetActive(false);
    view->textProgress->Owner().SetActive(false);
    view->remainingTimeUI->SettingUIParams(VRType::Swipe);
    view->micCanvasGroup->SetAlpha(VoiceCheckPopup::INACTIVE_ALPHA);
    view->skipButton->Owner().SetActive(false);

    // Only the way into the background counts; coming back does not resume the check.
    view->AppPauseProperty()
        .Filter([](bool paused) { return paused; })
        .Subscribe([this](bool) { OnPause(); })
        .AddTo(*view);
    currentStep = 1;
    volumeGaugePresenter->Initialize();
    RemainingTimeUI::TimeZeroEvent::ReceiveGlobal([this](const RemainingTimeUI::TimeZeroEvent&) {
        EndQuestion();
    }).AddTo(*view);
    view->backButton->Clicks().Subscribe([this] { OnBack(); }).AddTo(*view);
    // Known before the first question shows, which is where the button first appears.
    isShowSkipButton = isEverSucceededVoiceVolumeCheckUseCase->Execute({});
    if (isShowSkipButton) view->skipButton->Clicks().Subscribe([this] { OnSkip(); }).AddTo(*view);
    // Started but not awaited, so `Init` ends while the first question is still opening.
    view->StartRoutine(StartQuestion());
    co_return true;
}

Routine VoiceCheckPopupPresenter::StartQuestion() {
    co_await view->PlayQuestionWindowOpen();
    // The question may have been given up while the panel opened, or while it was asked: by a result, or by the app
    // going to the background, after which nothing more is asked or listened to.
    if (hasReported || isInterrupted) co_return;
    // Measuring stops before the question's sound plays and starts again only after it, so that
    // the sound from the speaker is not taken for an answer.
    volumeGaugePresenter->StopVolumeCheck();
    // Steps count from 1 and the list from 0: step 1 reads index 0, and the progress shows the
    // step as it is.
    const auto& question = view->questions.at(static_cast<std::size_t>(currentStep - 1));
    SoundManager::Instance().PlaySE(question.sound);
    view->textQuestion->SetText(question.text);
    view->textQuestion->Owner().SetActive(true);
    view->textProgress->SetText(fmt::format("{0} / {1}", currentStep, view->questions.size()));
    view->textProgress->Owner().SetActive(true);
    if (isShowSkipButton) view->skipButton->Owner().SetActive(true);
    // Waits for the length of the clip; a question without a sound goes straight on to the answer.
    co_await Seconds(question.sound ? question.sound.audioClip->Length() : 0);
    if (hasReported || isInterrupted) co_return;

    // Clears what the last question heard, so that an answer to the first cannot count for the
    // second. It has to come before the measuring starts.
    setCouldInputVoiceResultUseCase->Execute(false);
    Tweens::Alpha(*view->micCanvasGroup, 1, MIC_FADE_SECONDS);
    volumeGaugePresenter->StartVolumeCheck();
    // Set before the timer runs, because `EndQuestion` ignores a zero while this is false.
    isListening = true;
    view->remainingTimeUI->SetHaveTime(ANSWER_SECONDS);
    view->remainingTimeUI->StartTimer();
}

// True while the message of the skip or the way back is open, and already while a finger is on
// either button, before the click has come.
bool VoiceCheckPopupPresenter::isChoosing() const {
    const auto held = [](const Ref<Button>& button) { return button && button->IsHeld(); };
    return isAsking || (view && (held(view->skipButton) || held(view->backButton)));
}

Routine VoiceCheckPopupPresenter::endAfterTheChoice() {
    // A cancel clears `isAsking` and lets the question end here. After an OK it stays set, so the
    // wait does not go on to an answer's result.
    co_await Until([this] { return !isChoosing(); });
    // Must be cleared first, as `EndQuestion` returns at once while it is set.
    isEndPending = false;
    EndQuestion();
}

void VoiceCheckPopupPresenter::EndQuestion() {
    // The countdown is the only one in the shell, but a stray zero must not end a question twice.
    if (!isListening || hasReported || isEndPending) return;
    // A finger already on the skip or the way back chose before the time ran out: its question comes first, and the
    // answer's result only when she stays.
    if (isChoosing()) {
        isEndPending = true;
        view->StartRoutine(endAfterTheChoice());
        return;
    }
    isListening = false;
    // Counted up before the tests below, which therefore see the next step. With three questions,
    // the second answer makes it 3, which announces the last question, and the third makes it 4,
    // which ends the check.
    ++currentStep;
    view->textQuestion->Owner().SetActive(false);
    Tweens::Alpha(*view->micCanvasGroup, VoiceCheckPopup::INACTIVE_ALPHA, MIC_FADE_SECONDS);
    volumeGaugePresenter->ResetGauge();

    const int count = static_cast<int>(view->questions.size());
    // Nothing heard ends the check at any question, the last included, before the volume is looked
    // at.
    if (!couldInputVoiceUseCase->Execute({})) {
        volumeGaugePresenter->StopVolumeCheck();
        return ShowMessage(NOT_HEARD_CHECK_MIC, BACK_TO_DETAIL, [this] { ReportFromMessage(Result::Failed); });
    }
    if (currentStep > count) return EndCheck();
    // A quiet answer is not asked for again: the check moves on and asks for a louder voice, and
    // this text goes before the one for the last question.
    const char* body = !isSucceededVoiceVolumeCheckUseCase->Execute({}) ? LOUDER_PLEASE
                       : currentStep == count                           ? LAST_QUESTION
                                                                        : NEXT_QUESTION;
    ShowMessage(body, "OK", [this] {
        CloseFrontPopup();
        if (view) view->StartRoutine(StartQuestion());
    });
}

void VoiceCheckPopupPresenter::EndCheck() {
    volumeGaugePresenter->StopVolumeCheck();
    // The volume decides only here, after the last answer. Only a success is saved; a failure
    // leaves the saved result alone and offers a retry, which the caller has to carry out.
    if (isSucceededVoiceVolumeCheckUseCase->Execute({})) {
        saveVoiceVolumeCheckResultUseCase->Execute(true);
        return ShowMessage(ALL_DONE, "OK", [this] { ReportFromMessage(Result::Succeeded); });
    }
    ShowMessage(
        NOT_HEARD_RETRY, "OK", [this] { ReportFromMessage(Result::Retry); }, BACK_TO_DETAIL,
        [this] { ReportFromMessage(Result::Failed); });
}

void VoiceCheckPopupPresenter::OnPause() {
    // Once the caller has its result the check is over, and what follows is the caller's.
    if (hasReported || std::exchange(isInterrupted, true)) return;
    SetCountdownPause(true);
    // A zero that still arrives is then ignored, and a `StartQuestion` in the middle of a wait
    // sees `isInterrupted` and stops.
    isListening = false;
    volumeGaugePresenter->StopVolumeCheck();
    SoundManager::Instance().StopAllSE();
    ShowMessage(PAUSED, BACK_TO_DETAIL, [this] { ReportFromMessage(Result::Failed); });
}

void VoiceCheckPopupPresenter::OnBack() {
    if (hasReported) return;
    // Holds back the end of the question until the message is answered, together with the paused
    // countdown.
    isAsking = true;
    SetCountdownPause(true);
    ShowMessage(
        BACK_TO_LIST, "OK",
        [this] {
            SoundManager::Instance().StopAllSE();
            // Reports before the popup is destroyed, since this presenter goes with its view. The
            // other results only report and do not destroy the popup here.
            ReportFromMessage(Result::BackToHome);
            PopupDirector::Instance().DestroyPopup<VoiceCheckPopup>();
        },
        "キャンセル",
        [this] {
            CloseFrontPopup();
            isAsking = false;
            SetCountdownPause(false);
        });
}

void VoiceCheckPopupPresenter::OnSkip() {
    if (hasReported) return;
    isAsking = true;
    SetCountdownPause(true);
    ShowMessage(
        SKIP, "OK",
        [this] {
            SoundManager::Instance().StopAllSE();
            volumeGaugePresenter->StopVolumeCheck();
            ReportFromMessage(Result::Skipped);
        },
        "キャンセル",
        [this] {
            CloseFrontPopup();
            // Lets an end that was waiting for this choice go on.
            isAsking = false;
            SetCountdownPause(false);
        });
}

// The buttons do not close the message themselves, so each action has to call `CloseFrontPopup`,
// directly or through `ReportFromMessage`, or the message would stay.
void VoiceCheckPopupPresenter::ShowMessage(std::string body, std::string label1, std::function<void()> action1,
                                           std::string label2, std::function<void()> action2) {
    // A message can outlive the check, whose presenter goes with its view.
    const auto guarded = [self = Ref(this)](std::function<void()> action) -> std::function<void()> {
        // An absent action stays empty; wrapped, it would look like a real one and throw
        // `std::bad_function_call` when called.
        if (!action) return {};
        return [self, action = std::move(action)] {
            if (self) {
                action();
            } else {
                CloseFrontPopup();
            }
        };
    };
    PopupDirector::Instance().CreatePopup({.Body = std::move(body),
                                           .ShouldAutoCloseButton1 = false,
                                           .ShouldAutoCloseButton2 = false,
                                           .ButtonLabel1 = std::move(label1),
                                           .Action1 = guarded(std::move(action1)),
                                           .ButtonLabel2 = std::move(label2),
                                           .Action2 = guarded(std::move(action2))});
}

void VoiceCheckPopupPresenter::ReportFromMessage(VoiceCheckResult result) {
    // Closed before the report: a popup opened by the caller's callback would be in front and be
    // closed in place of the message.
    CloseFrontPopup();
    report(result);
}

void VoiceCheckPopupPresenter::report(VoiceCheckResult result) {
    // The first result wins, and later ones are dropped without a call.
    if (std::exchange(hasReported, true)) return;
    isListening = false;
    if (param.CallbackOnClosed) param.CallbackOnClosed(result);
}

void VoiceCheckPopupPresenter::SetCountdownPause(bool pause) {
    // The view may be gone by the time a message is answered.
    if (view && view->remainingTimeUI) view->remainingTimeUI->SetPause(pause);
}

const char* ToString(VoiceCheckPopupPresenter::VoiceCheckResult result) {
    // Indexed by the value of the result, so the order must follow the enum's, and a new result
    // needs its name here.
    constexpr const char* NAMES[] = {"Failed", "Succeeded", "Skipped", "Retry", "BackToHome"};
    return NAMES[static_cast<int>(result)];
}

}  // namespace selvik
