/*
 * Shows the operator's message on the board or in a popup and ties a way home to it. Both ways
 * first turn the message's title tags into size markup, each with its own sizes. On the board a
 * routine watches for taps and starts ReturnToHome; in the popup the button calls Leave. Both
 * exits ask LiveExit::Begin before they change the scene, so only one of them goes.
 */
#include "live/greeting/greeting_message_controller.h"

#include "core/popups/popup_director.h"
#include "live/exits/live_exit.h"
#include "live/greeting/greeting_info_board.h"
#include "live/greeting/greeting_return_home_util.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/tasks/waits.h"
#include "service/shell/shell_interfaces.h"

namespace selvik {
namespace {

// The same size as the one DialogText writes after the title.
constexpr int DIALOG_BODY_SIZE = 50;

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

/// Every tap from now on asks to go home; the first exit of the visit is the one that goes.
Routine WatchTaps(Ref<GreetingInfoBoard> board) {
    while (board) {
        // The wait comes before the first reading, so a release in the frame that brought up the
        // message does not count as a tap. The board may go during the wait and is tested again.
        co_await NextFrame();
        if (board && Input::WasReleased()) board->StartRoutine(GreetingReturnHomeUtil::ReturnToHome(0));
    }
}

void Leave() {
    // Unlike the board's way out, this one changes the scene directly, without the switch to 2D
    // and portrait.
    if (!LiveExit::Begin()) return;
    if (const auto changer = LiveSceneChanger::Instance()) changer->GoToUserMainScene(true);
}

}  // namespace

// "<title>Hi</title>Bye" becomes "<size=90>Hi</size>Bye", followed by the hint.
std::string GreetingMessageController::VRText(std::string message) {
    ReplaceAll(message, "<title>", "<size=90>");
    ReplaceAll(message, "</title>", "</size>");
    return message + "\n\n画面タップで退出します";
}

// "<title>Hi</title>\n\nBye" becomes "<size=80>Hi</size>\n<size=50>Bye</size>": the blank line is
// dropped, a single break follows the title, and the last tag closes the size opened there.
std::string GreetingMessageController::DialogText(std::string message) {
    ReplaceAll(message, "\n\n", "");
    ReplaceAll(message, "<title>", "<size=80>");
    ReplaceAll(message, "</title>", "</size>\n<size=50>");
    return message + "</size>";
}

void GreetingMessageController::ShowVRMessage(const std::string& message) {
    isShowing = true;
    const auto board = GreetingInfoBoard::Instance;
    if (!board) return;
    board->SetOperatorMessage(VRText(message));
    board->FadeIn();
    board->StartRoutine(WatchTaps(board));
}

void GreetingMessageController::ShowDialogMessage(const std::string& message) {
    isShowing = true;
    PopupDirector::Instance().CreatePopup({.Body = DialogText(message),
                                           .BodyTextSize = DIALOG_BODY_SIZE,
                                           .IsBodyMarkup = true,
                                           .ButtonLabel1 = "退出",
                                           .Action1 = Leave});
}

}  // namespace selvik
