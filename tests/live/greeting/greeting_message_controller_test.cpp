/*
 * Checks the message that closes a visit, first as plain text conversion and then as a way out.
 * The headset form is shown on the info board and left by a tap anywhere; the dialog form is a
 * popup left by its button. Both end at the fake shell, whose list of scenes shows how often the
 * visit really went home. Leaving can begin only once, so further taps or dialogs must add nothing
 * to that list.
 */
#include "live/greeting/greeting_message_controller.h"

#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/app/application_initializer.h"
#include "core/popups/popup_director.h"
#include "core/util/resources_util.h"
#include "core/visit/in_game_option.h"
#include "live/exits/live_exit.h"
#include "live/greeting/greeting_info_board.h"
#include "platform/scene/template.h"
#include "platform/ui/label.h"
#include "support/driver.h"
#include "support/fake_shell.h"

namespace selvik {
namespace {

constexpr char MESSAGE[] = "<title>お知らせ</title>\n\n本日はご参加いただき\n誠にありがとうございました";

TEST(GreetingMessage, ShowsTheTitleLargerInBothForms) {
    // The dialog joins title and body with a single line break and sets the body at 50, while the
    // headset form keeps the blank line, leaves the body at its own size and adds the tap hint.
    EXPECT_EQ(GreetingMessageController::DialogText(MESSAGE),
              "<size=80>お知らせ</size>\n<size=50>本日はご参加いただき\n誠にありがとうございました</size>");
    EXPECT_EQ(GreetingMessageController::VRText(MESSAGE),
              "<size=90>お知らせ</size>\n\n本日はご参加いただき\n誠にありがとうございました\n\n画面タップで退出します");
    EXPECT_EQ(GreetingMessageController::DialogText("ありがとうございました"), "ありがとうございました</size>")
        << "without a title the body is closed all the same";
}

/// A visit of its own, with the shell beneath it and the greeting board in front.
class GreetingMessageExit : public testing::Test {
protected:
    // The popup director, the visit's options and the board must be there before a message is
    // shown; the frame lets them start up.
    GreetingMessageExit() {
        RegisterLayers();
        ApplicationInitializer::InstantiateObject("Popup/PopupDirector");
        InGameOptionObject::Create<InGameOptionObject>();
        ResourcesUtil::RequireTemplate("Prefabs/Greeting/GreetingInfoBoard")->Instantiate();
        StepFrames(1);
    }

    Driver user{"greeting-message"};
    FakeShell& shell = FakeShell::Create();
    GreetingMessageController messages;
};

TEST_F(GreetingMessageExit, ATapAfterTheHeadsetMessageGoesHomeOnce) {
    EXPECT_FALSE(messages.IsShowing());
    messages.ShowVRMessage(MESSAGE);
    EXPECT_TRUE(messages.IsShowing());
    const auto& text = *GreetingInfoBoard::Instance->textComponent;
    EXPECT_TRUE(text.IsMarkup());
    EXPECT_THAT(text.Text(), testing::EndsWith("\n\n画面タップで退出します"));
    // Time alone must not end the visit.
    StepSeconds(0.5);
    EXPECT_TRUE(shell.scenes.empty()) << "nothing until a tap";
    for (int tap = 0; tap < 3; ++tap) user.TapAt(Vec2(100, 100));
    ASSERT_TRUE(StepUntil([&] { return !shell.scenes.empty(); }, 3));
    // Waits on after the first exit, so that a second one from the other taps would have time to
    // show in the list.
    StepSeconds(1);
    EXPECT_THAT(shell.scenes, testing::ElementsAre("main alone")) << "three taps, one way home";
}

TEST_F(GreetingMessageExit, TheDialogsButtonLeavesUnlessAnotherExitWentFirst) {
    messages.ShowDialogMessage(MESSAGE);
    EXPECT_TRUE(messages.IsShowing());
    user.WaitFor("退出");
    StepSeconds(1);
    user.Save("dialog");
    // Searched by the exact converted text, so this also proves that the dialog shows what
    // DialogText gives.
    auto* body = user.Find(GreetingMessageController::DialogText(MESSAGE));
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->GetComponent<Label>()->IsMarkup());
    user.Tap("退出");
    StepFrames(2);
    EXPECT_THAT(shell.scenes, testing::ElementsAre("main alone"));

    // A second message after the visit has begun to leave changes nothing more.
    messages.ShowDialogMessage("もう一度");
    // The second dialog still opens and its button still responds; only the exit behind it is
    // refused.
    user.Tap("退出");
    StepFrames(2);
    EXPECT_THAT(shell.scenes, testing::ElementsAre("main alone"));
    EXPECT_FALSE(LiveExit::Begin());
}

}  // namespace
}  // namespace selvik
