/*
 * Runs the voice check popup as a fan would meet it, with a WAV file standing where the
 * microphone's sound comes from. Speak writes that file, Open creates the popup with a callback
 * that appends to the fixture's results, and Answer waits through one countdown. The tests then
 * compare the messages on the screen, the state of the countdown and the recorder, and the
 * collected results. A voice must be written before its countdown begins, and a popup must be open
 * before Countdown or IsListening is called.
 */
#include "shell/voice_check/voice_check_popup.h"

#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/app/application_initializer.h"
#include "core/popups/popup_director.h"
#include "platform/device/preferences.h"
#include "platform/device/settings.h"
#include "platform/scene/search.h"
#include "platform/ui/box.h"
#include "sample_content/output.h"
#include "sample_content/sound/sound.h"
#include "support/driver.h"
#include "support/service_test.h"
#include "support/temp_folder.h"

namespace selvik {
namespace {

using namespace testing;
using Result = VoiceCheckPopupPresenter::VoiceCheckResult;

constexpr char NOT_HEARD[] = "正しく聞き取れませんでした\nマイクの設定をお確かめください";
constexpr char RETRY[] = "正しく聞き取れませんでした\nもう一度やり直しますか？";
constexpr char LOUDER[] = "ありがとうございます\n次はもう少しだけ大きな声でお願いします";
constexpr char LAST[] = "私も大好きです\n最後の質問です";
constexpr char NEXT[] = "ありがとうございます\n次の質問です";
constexpr char DONE[] = "質問は以上になります\n視聴方法の選択をしてください";
constexpr char PAUSED[] = "エラーが発生しました";
constexpr char BACK_TO_LIST[] = "チケット一覧に移動します\nよろしいですか？";
constexpr char SKIP[] = "タレントと会話できない場合があります\n本当にスキップしますか？";
constexpr char TO_DETAIL[] = "チケット詳細へ戻る";

// The limit itself is not enough: 0.003 fails and 0.0031 passes. The fixture's QUIET voice, at
// 0.05 * 0.05 / 2 = 0.00125, falls below it, and LOUD, at 0.3 * 0.3 / 2 = 0.045, lies well above
// it.
TEST(VoiceVolume, IsEnoughOnlyAboveTheThreshold) {
    IsCheckEnoughVoiceVolumeUseCase enough;
    for (const auto& [level, expected] :
         std::initializer_list<std::pair<float, bool>>{{0, false}, {0.003f, false}, {0.0031f, true}, {0.2f, true}})
        EXPECT_EQ(enough.Execute(level), expected) << level;
}

/// How the fan answers a question: the amplitude of a sine, whose level is half its square.
enum Voice { SILENT, QUIET, LOUD };

/// The voice check with a WAV file for the microphone, which the test changes between answers.
class VoiceCheckThread : public ServiceTest {
protected:
    VoiceCheckThread() {
        RegisterLayers();
        ApplicationInitializer::InstantiateObject("Popup/PopupDirector");
        // The path is set before there is a file behind it. A test that cares what is heard calls
        // Speak, which fills it in.
        Settings::Current().microphoneFile = folder / "voice.wav";
    }

    void Speak(Voice voice) {
        // Levels 0, 0.00125 and 0.045.
        constexpr float AMPLITUDES[] = {0, 0.05f, 0.3f};
        // The enum value is the index into the amplitudes, so a new voice needs its place in both
        // lists, in the same order.
        sample_content::Save(folder / "voice.wav",
                             EncodeWav(sample_content::Tone(330, 1, AMPLITUDES[voice], 48000, 1)));
    }

    void Open() {
        // The callback appends instead of overwriting, so a result that is reported twice shows up
        // as two elements and fails the ElementsAre checks.
        PopupDirector::Instance().CreatePopup<VoiceCheckPopupPresenter>(
            VoiceCheckPopupPresenter::Param{[this](Result result) { results.push_back(result); }});
        // Countdown dereferences what it finds without a check, so Open does not return before the
        // component's object is there.
        user.WaitFor("Countdown");
    }

    // Looked up anew at each call, because a test may close the popup and open another, which has
    // a countdown of its own.
    RemainingTimeUI& Countdown() { return *FindComponent<RemainingTimeUI>(); }
    // False both before the answer's time and after it, so a single wait for false could end
    // before the question was even asked. A pause is not looked at here.
    bool IsListening() { return Countdown().root->IsActive() && Countdown().RemainingTime() > 0; }

    /// Waits for the question to be asked, and answers it until its time is up.
    void Answer(Voice voice) {
        // Written before the wait, so that the right sound is in place when listening starts.
        Speak(voice);
        // The two waits belong together in this order: first the countdown has to begin, and then
        // its end means that the answer is over.
        user.WaitUntil("the answer's countdown", [&] { return IsListening(); }, 10);
        user.WaitUntil("the end of the answer", [&] { return !IsListening(); }, 6);
    }

    // A folder of pictures for each test, since they run side by side.
    Driver user{std::string("voice-check-") + testing::UnitTest::GetInstance()->current_test_info()->name()};
    TempFolder folder;
    std::vector<Result> results;
};

TEST_F(VoiceCheckThread, FollowsTheAnswersToItsResult) {
    struct Case {
        std::vector<Voice> answers;
        std::vector<const char*> messages;
        Result result;
    };
    // The number of answers tells how far a case gets. A case with fewer than three ends early,
    // and its last message is the one that closes the check.
    const Case cases[] = {
        {{LOUD, LOUD, LOUD}, {NEXT, LAST, DONE}, Result::Succeeded},
        // One loud answer counts for the whole check.
        {{QUIET, LOUD, QUIET}, {LOUDER, LAST, DONE}, Result::Succeeded},
        {{QUIET, QUIET, QUIET}, {LOUDER, LOUDER, RETRY}, Result::Retry},
        // Silence ends it at once, whatever came before.
        {{LOUD, SILENT}, {NEXT, NOT_HEARD}, Result::Failed},
        {{SILENT}, {NOT_HEARD}, Result::Failed},
    };
    for (const auto& [answers, messages, result] : cases) {
        SCOPED_TRACE(messages.back());
        // A success in an earlier case leaves VoiceCheckEverSucceeded set. Without this, the Retry
        // case, which follows two successes, would find it true at the end.
        Preferences::DeleteAll();
        results.clear();
        Open();
        for (std::size_t index = 0; index < answers.size(); ++index) {
            // Index 0 waits for "1 / 3", so an answer is never given to the question before it.
            user.WaitFor(fmt::format("{} / 3", index + 1));
            Answer(answers[index]);
            user.WaitFor(messages[index]);
            // Between questions, OK leads on and no result may have been reported yet. The last
            // message is left for the tap after the loop, which has to bring the result.
            if (index + 1 < answers.size()) {
                EXPECT_THAT(results, IsEmpty());
                user.Tap("OK");
            }
        }
        // This compares addresses, not texts. It works because the table holds pointers to the
        // same constants; the same words typed into a row as a new literal need not match.
        user.Tap(messages.back() == NOT_HEARD ? TO_DETAIL : "OK");
        EXPECT_THAT(results, ElementsAre(result));
        EXPECT_EQ(Preferences::GetBool("VoiceCheckEverSucceeded"), result == Result::Succeeded);
        // The fixture lives through the whole table, so the old popup has to go before the next
        // Open, or the lookups could find its components.
        PopupDirector::Instance().DestroyAllPopup();
        StepFrames();
    }
}

TEST_F(VoiceCheckThread, ShowsTheMicrophoneWakingAndTheLevelOfAnAnswer) {
    Open();
    const auto& mic = *FindComponent<VoiceCheckPopup>()->micCanvasGroup;
    EXPECT_FLOAT_EQ(mic.Alpha(), VoiceCheckPopup::INACTIVE_ALPHA);
    // The panel keeps its size from its opening through the questions.
    const auto& panel = *FindComponent<VoiceCheckPopup>()->Owner().Find("Panel")->GetComponent<Box>();
    // A copy, not a reference, so that the later comparisons are with the size at the opening.
    const Vec2 size = panel.Size();
    user.WaitFor("1 / 3");
    EXPECT_EQ(panel.Size(), size);
    user.Save("question");
    Speak(LOUD);
    user.WaitUntil("the answer's countdown", [&] { return IsListening(); }, 10);
    // Some time into the answer, the microphone has to be fully visible and the gauge more than
    // half full for the LOUD level of 0.045.
    StepSeconds(2);
    EXPECT_FLOAT_EQ(mic.Alpha(), 1);
    EXPECT_GT(FindComponent<VolumeGauge>()->Fill(), 0.5f);
    user.Save("listening");
    user.WaitFor(NEXT, 6);
    StepSeconds(1);
    user.Save("next-question");
    user.Tap("OK");
    user.WaitFor("2 / 3");
    EXPECT_EQ(panel.Size(), size);
}

TEST_F(VoiceCheckThread, OffersTheSkipOnlyAfterAnEarlierSuccess) {
    Open();
    // Waiting until the answer's time shows that the skip is missing during listening too, and not
    // just late.
    user.WaitUntil("the answer's countdown", [&] { return IsListening(); }, 10);
    EXPECT_FALSE(user.Sees("スキップ"));
    PopupDirector::Instance().DestroyAllPopup();
    StepFrames();

    // Set before the second Open, because the popup under test is the one that opens with an
    // earlier success on record.
    Preferences::SetBool("VoiceCheckEverSucceeded", true);
    Open();
    user.WaitFor("スキップ");
    StepSeconds(0.5);
    user.Save("with-skip");
    // A loud answer would end in thanks. That makes the check for no such text at the end
    // meaningful: a countdown that ran on after the skip would show it.
    Speak(LOUD);
    user.WaitUntil("the answer's countdown", [&] { return IsListening(); }, 10);
    user.Tap("スキップ");
    user.WaitFor(SKIP);
    StepSeconds(1);
    // The question about skipping holds the countdown, and cancelling lets it go on, so reading
    // the question costs the fan no time.
    EXPECT_TRUE(Countdown().IsPause());
    user.Tap("キャンセル");
    user.WaitUntilGone(SKIP);
    EXPECT_FALSE(Countdown().IsPause());
    user.Tap("スキップ");
    user.WaitFor(SKIP);
    user.Tap("OK");
    user.WaitUntilGone(SKIP);
    EXPECT_THAT(results, ElementsAre(Result::Skipped));
    // The caller closes it when the next popup has opened; until then nothing more happens in it.
    StepSeconds(8);
    // Still a single element: the time that passed after the skip must not add a second result.
    EXPECT_THAT(results, ElementsAre(Result::Skipped));
    EXPECT_FALSE(user.SeesTextContaining("ありがとうございます"));
}

TEST_F(VoiceCheckThread, GoesBackToTheListOnlyWhenThatIsConfirmed) {
    Open();
    user.WaitUntil("the answer's countdown", [&] { return IsListening(); }, 10);
    user.Tap("Back");
    user.WaitFor(BACK_TO_LIST);
    const float left = Countdown().RemainingTime();
    StepSeconds(1);
    // Exactly equal after a second has passed, so the countdown stands still behind the question.
    // Half a second after cancelling it must be lower.
    EXPECT_FLOAT_EQ(Countdown().RemainingTime(), left);
    user.Tap("キャンセル");
    user.WaitUntilGone(BACK_TO_LIST);
    StepSeconds(0.5);
    EXPECT_LT(Countdown().RemainingTime(), left);

    user.Tap("Back");
    user.WaitFor(BACK_TO_LIST);
    user.Tap("OK");
    // After this confirmation the popup closes without help from the test, unlike after a skip,
    // where the caller has to close it.
    user.WaitUntil("every popup to close", [] { return !PopupDirector::Instance().IsShowPopup(); });
    EXPECT_THAT(results, ElementsAre(Result::BackToHome));
}

TEST_F(VoiceCheckThread, GoingToTheBackgroundEndsTheCheckWithAnError) {
    Speak(LOUD);
    Open();
    user.WaitUntil("the answer's countdown", [&] { return IsListening(); }, 10);
    user.SetFocus(false);
    // Frames run between losing and regaining the focus, so that the popup lives through the time
    // in the background.
    StepFrames();
    user.SetFocus(true);
    user.WaitFor(PAUSED);
    EXPECT_TRUE(Countdown().IsPause());
    EXPECT_FALSE(FindComponent<MicHandler>()->isRecording());
    // The countdown stays where it was, so that no question ends behind the message.
    StepSeconds(6);
    // The voice was loud, so a question that had ended behind the message would have brought the
    // thanks.
    EXPECT_FALSE(user.SeesTextContaining("ありがとうございます"));
    user.Tap(TO_DETAIL);
    EXPECT_THAT(results, ElementsAre(Result::Failed));
}

TEST_F(VoiceCheckThread, AQuestionCutShortByTheBackgroundIsNotAskedOrListenedTo) {
    Speak(LOUD);
    // While the panel opens, and while the question is heard.
    for (const bool isAsked : {false, true}) {
        SCOPED_TRACE(isAsked ? "asked" : "opening");
        results.clear();
        Open();
        if (isAsked) user.WaitFor("1 / 3");
        // These two make sure that the interruption comes at the intended moment. If listening had
        // begun, or the question's number did not fit the case, the rest would test something
        // else.
        ASSERT_FALSE(IsListening());
        ASSERT_EQ(user.Sees("1 / 3"), isAsked);
        user.SetFocus(false);
        StepFrames();
        user.SetFocus(true);
        user.WaitFor(PAUSED);
        StepSeconds(8);
        // In the opening case the number must still be missing after the wait, and in the asked
        // case it must still be there.
        EXPECT_EQ(user.Sees("1 / 3"), isAsked) << "the question must not come after the message";
        EXPECT_FALSE(IsListening());
        EXPECT_FALSE(FindComponent<MicHandler>()->isRecording());
        EXPECT_FLOAT_EQ(FindComponent<VoiceCheckPopup>()->micCanvasGroup->Alpha(), VoiceCheckPopup::INACTIVE_ALPHA);
        user.Tap(TO_DETAIL);
        EXPECT_THAT(results, ElementsAre(Result::Failed));
        PopupDirector::Instance().DestroyAllPopup();
        StepFrames();
    }
}

TEST_F(VoiceCheckThread, AFingerOnTheSkipAsTheTimeRunsOutGetsTheSkipsQuestion) {
    Preferences::SetBool("VoiceCheckEverSucceeded", true);
    for (const char* answer : {"キャンセル", "OK"}) {
        SCOPED_TRACE(answer);
        results.clear();
        Open();
        Speak(LOUD);
        user.WaitUntil("the answer's countdown", [&] { return IsListening(); }, 10);
        // With less than 0.2 seconds left, a press held for 0.4 seconds is sure to be released
        // after the time is up.
        user.WaitUntil("the countdown's last moment", [&] { return Countdown().RemainingTime() < 0.2f; }, 10);
        // She presses, and lifts her finger after the time is up.
        user.Press(user.PositionOf("スキップ"));
        StepSeconds(0.4);
        user.Release();
        user.WaitFor(SKIP, 1);
        StepSeconds(0.5);
        user.Save("skip-at-the-end");
        // The end of the question has to wait while the skip is being decided, so no thanks may
        // appear yet.
        EXPECT_FALSE(user.SeesTextContaining("ありがとうございます"));
        user.Tap(answer);
        user.WaitUntilGone(SKIP);
        // Compared as a string_view, since == between two char pointers would compare addresses.
        if (std::string_view(answer) == "OK") {
            EXPECT_THAT(results, ElementsAre(Result::Skipped));
            StepSeconds(2);
            EXPECT_FALSE(user.SeesTextContaining("ありがとうございます"));
        } else {
            // She stays: the question is over, and its result follows.
            user.WaitFor("ありがとうございます\n次の質問です", 2);
            // One answer of three is no result yet, so staying must leave the list empty.
            EXPECT_THAT(results, IsEmpty());
        }
        PopupDirector::Instance().DestroyAllPopup();
        StepFrames();
    }
}

}  // namespace
}  // namespace selvik
