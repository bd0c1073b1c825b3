#pragma once

#include <string>

namespace selvik {

/// Shows the operator's message of a greeting event, after which the user can only leave.
class GreetingMessageController {
public:
    /// On the greeting board, for the headset view; a tap then leaves.
    void ShowVRMessage(const std::string& message);
    /// In the common popup, whose one button leaves.
    void ShowDialogMessage(const std::string& message);

    /// The board's text for the headset view: the title larger, and the tap hint after a blank line.
    static std::string VRText(std::string message);
    /// The popup's body: the title at 80, then the rest at 50.
    static std::string DialogText(std::string message);

    /// Once a message was shown; never cleared.
    bool IsShowing() const { return isShowing; }

private:
    bool isShowing = false;
};

}  // namespace selvik
