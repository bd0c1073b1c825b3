#pragma once

#include <string>

namespace selvik {

class InGameErrorDialogManager;

/// Steps that every room set-up takes once the first connect and join have succeeded.
namespace RoomSetupperCommonProcess {

/// Makes the in-game error dialog from the template at `errorDialogPath` and gives it the text that ends a message
/// when the app will not reconnect by itself; then the scene's gaze targets.
InGameErrorDialogManager& commonInitialize(const std::string& errorDialogPath,
                                           const std::string& suffixMessageWhenNotRetry);

}  // namespace RoomSetupperCommonProcess

namespace RoomSetupperUtil {

/// The controller of the venue's screens, for the audience roles.
void InstantiateTvController();

}  // namespace RoomSetupperUtil
}  // namespace selvik
