// PLACEHOLDER: the owner of this file replaces it.
#include "live/room_status/room_status_controller.h"
namespace selvik {
Ref<RoomStatusController> RoomStatusController::CreateAndInitialize() { return {}; }
bool RoomStatusController::IsDisableInteractionButton() { return false; }
void RoomStatusController::UpdateInteractionButtonState() {}
}  // namespace selvik
