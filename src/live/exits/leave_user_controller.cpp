// PLACEHOLDER: the owner of this file replaces it.
#include "live/exits/leave_user_controller.h"
namespace selvik {
void LeaveUserController::RequestLeave() {}
}  // namespace selvik
