// PLACEHOLDER: the owner of this file replaces it.
#include "live/controls/in_game_user_control_setupper.h"
namespace selvik {
Task<> InGameUserControlSetupper::SetUp(Vec3, Quat, VRType, bool, bool, int, bool) { co_return; }
void InGameUserControlSetupper::DeleteUserControl() {}
Task<> InGameUserControlSetupper::CreateVRCamera() { co_return; }
Task<> InGameUserControlSetupper::Create2DCamera() { co_return; }
}  // namespace selvik
