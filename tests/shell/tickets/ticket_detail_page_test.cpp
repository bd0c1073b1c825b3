/*
 * Follows a fan from a ticket's detail page to the choice of how to watch. A live without a
 * send-off goes there directly; a talk first asks for the microphone and then checks the voice
 * with three questions, and a send-off has a permission text of its own. The microphone plays a
 * WAV file that the tests rewrite, and its loudness decides how the check ends. Outcomes are read
 * from the popups and from the usage events.
 */
#include "shell/tickets/ticket_detail_page.h"

#include <gmock/gmock.h>

#include "core/popups/popup_director.h"
#include "platform/device/settings.h"
#include "platform/scene/search.h"
#include "sample_content/output.h"
#include "sample_content/sound/sound.h"
#include "support/fan.h"
#include "support/temp_folder.h"
#include "support/usage_events.h"

namespace selvik {
namespace {

using namespace testing;

constexpr char OPEN_LIVE[] = "CORVI 1st LIVE「星降る夜に」";
constexpr char SEND_OFF[] = "CORVI アンコールナイト";
constexpr char TALK[] = "LUMEN 個別トーク会";
constexpr char HOW_TO_WATCH[] = "視聴方法を選択してください";
constexpr char TALK_PERMISSION[] =
    "個別トーク会ではタレントと会話ができます\n端末のマイク設定でアクセスを許可して下さい";
constexpr char SEND_OFF_PERMISSION[] =
    "お見送り会ではあなたの声をタレントへ届けることができます\n端末のマイク設定でアクセスを許可して下さい";
constexpr char INTRODUCTION[] = "今からいくつかの簡単な質問をします\n声を出してお答えください";

/// The sample fan with a ticket of each kind, and a WAV file for the microphone.
class TicketDetailThreads : public testing::Test {
protected:
    // Tickets and the microphone file are set up before the fan arrives, so they are there when
    // the app first asks for them. The constructor ends on the list of own tickets, where each
    // test begins.
    TicketDetailThreads() {
        fan.server.GiveTicket(sample::SlotId(sample::SEND_OFF_LIVE));
        fan.server.GiveTicket(sample::SlotId(sample::TALK));
        Settings::Current().microphoneFile = folder / "voice.wav";
        Speak(0.3f);
        fan.Arrive();
        fan.Tap("所持チケット");
    }

    // Overwrites the file, so a test can change the voice between two checks. Of the values used
    // here 0.3 passes, 0.05 leads to the offer to retry, and 0 counts as hearing nothing.
    void Speak(float amplitude) {
        sample_content::Save(folder / "voice.wav", EncodeWav(sample_content::Tone(330, 1, amplitude, 48000, 1)));
    }

    // Returns right after the tap; which popup comes next is for the test to wait for.
    void Enter(const char* title) {
        fan.OpenDetail(title);
        fan.Tap("入場する");
    }

    /// Answers every question of the check that is open, in the voice of the file, until the message at its end.
    void AnswerAll(const char* lastMessage) {
        // Looked up anew at each poll. The result is not checked for null, so the question must be
        // on the screen first.
        const auto countdown = [] { return FindComponent<RemainingTimeUI>(); };
        for (int question = 1; question <= 3; ++question) {
            fan.WaitFor(fmt::format("{} / 3", question), 5);
            // The countdown must be seen running before its end is awaited, or the zero left from
            // the question before would pass for the end of this one.
            fan.WaitUntil(
                "the answer", [&] { return countdown()->root->IsActive() && countdown()->RemainingTime() > 0; }, 10);
            fan.WaitUntil("the answer's end", [&] { return countdown()->RemainingTime() <= 0; }, 6);
            // The third question has no OK here: the closing message comes by itself, and the
            // caller answers it.
            if (question < 3) fan.Tap("OK");
        }
        fan.WaitFor(lastMessage, 5);
    }

    bool IsChecking() { return FindComponent<VoiceCheckPopup>() != nullptr; }

    // Declared before the fan and so destroyed after it, which keeps the voice file in place as
    // long as the fan lives.
    TempFolder folder;
    Fan fan{"ticket-detail"};
};

TEST_F(TicketDetailThreads, OpensTheEnterPopupAtOnceForALiveWithoutSendOff) {
    Enter(OPEN_LIVE);
    fan.WaitFor(HOW_TO_WATCH);
    EXPECT_FALSE(fan.SeesTextContaining("マイク") || IsChecking());
}

TEST_F(TicketDetailThreads, AsksForTheMicrophoneThenChecksTheVoiceBeforeATalk) {
    Enter(TALK);
    fan.WaitFor(TALK_PERMISSION);
    fan.SaveAtRest("permission");
    fan.Tap("OK");
    fan.WaitFor(INTRODUCTION);
    fan.SaveAtRest("introduction");
    fan.Tap("OK");
    AnswerAll("質問は以上になります\n視聴方法の選択をしてください");
    fan.SaveAtRest("end");
    fan.Tap("OK");
    fan.WaitFor(HOW_TO_WATCH, 10);
    // The next popup can be up while the check is still closing, so its end is awaited separately.
    fan.WaitUntil("the check to close", [&] { return !IsChecking(); });
    EXPECT_THAT(UsageEvents(), Contains(R"(mic_check {"mic_check_result":"Succeeded"})"));

    // The permission is known from now on, so only the check comes.
    fan.Tap("Close");
    fan.WaitUntil("the popups to close", [] { return !PopupDirector::Instance().IsShowPopup(); });
    fan.Tap("入場する");
    fan.WaitFor(INTRODUCTION);
    EXPECT_FALSE(fan.SeesTextContaining("端末のマイク設定"));
}

TEST_F(TicketDetailThreads, AsksASendOffsFanForTheMicrophoneWithItsOwnText) {
    Enter(SEND_OFF);
    fan.WaitFor(SEND_OFF_PERMISSION);
    // Taken away only after the explaining popup is up, so it is the request behind OK that is
    // refused.
    Settings::Current().allowMicrophone = false;
    fan.Tap("OK");
    // A refusal ends the entering without a word.
    fan.WaitUntil("the popups to close", [] { return !PopupDirector::Instance().IsShowPopup(); });
    // Leaves time for a popup that should not come.
    StepSeconds(1);
    EXPECT_FALSE(fan.SeesTextContaining(INTRODUCTION) || IsChecking() || fan.Sees(HOW_TO_WATCH));
}

TEST_F(TicketDetailThreads, LeavesTheCheckForTheTicketList) {
    Enter(TALK);
    fan.Answer(TALK_PERMISSION);
    fan.Answer(INTRODUCTION);
    fan.Tap("Back");
    fan.Answer("チケット一覧に移動します\nよろしいですか？");
    // Both halves are needed: the detail must be gone and the list back in view.
    fan.WaitUntil("the list", [&] { return !fan.Sees("イベント詳細") && fan.Sees("List"); });
    EXPECT_FALSE(PopupDirector::Instance().IsShowPopup() || IsChecking());
    EXPECT_THAT(UsageEvents(), Contains(R"(mic_check {"mic_check_result":"BackToHome"})"));
}

TEST_F(TicketDetailThreads, StartsTheCheckAgainOnRetryAndGoesOnAfterASuccess) {
    // Replaces the louder voice from the constructor before the check opens.
    Speak(0.05f);
    Enter(TALK);
    fan.Answer(TALK_PERMISSION);
    fan.Answer(INTRODUCTION);
    AnswerAll("正しく聞き取れませんでした\nもう一度やり直しますか？");
    fan.Tap("OK");
    fan.WaitFor(INTRODUCTION);
    // The new introduction appears before the old check has gone; going on earlier could find the
    // old check's countdown.
    fan.WaitUntil("the old check to close", [&] { return !IsChecking(); });
    EXPECT_THAT(UsageEvents(), Contains(R"(mic_check {"mic_check_result":"Retry"})"));

    // Must be written before OK starts the second round, which then hears the louder voice.
    Speak(0.3f);
    fan.Tap("OK");
    AnswerAll("質問は以上になります\n視聴方法の選択をしてください");
    fan.Tap("OK");
    fan.WaitFor(HOW_TO_WATCH, 10);
}

TEST_F(TicketDetailThreads, EndsTheEnteringWhenTheCheckHearsNothing) {
    Speak(0);
    Enter(TALK);
    fan.Answer(TALK_PERMISSION);
    fan.Answer(INTRODUCTION);
    // Silence has an ending of its own, with no offer to retry, so the message is awaited without
    // answering the questions.
    fan.WaitFor("正しく聞き取れませんでした\nマイクの設定をお確かめください", 15);
    fan.Tap("チケット詳細へ戻る");
    fan.WaitUntil("every popup to close", [] { return !PopupDirector::Instance().IsShowPopup(); });
    StepSeconds(1);
    EXPECT_FALSE(IsChecking() || fan.Sees(HOW_TO_WATCH));
    EXPECT_TRUE(fan.Sees("入場する")) << "the detail stays, for another try";
    EXPECT_THAT(UsageEvents(), Contains(R"(mic_check {"mic_check_result":"Failed"})"));
}

}  // namespace
}  // namespace selvik
