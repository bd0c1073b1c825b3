// PLACEHOLDER: the owner of this file replaces it.
#include "live/controls/in_game_ui_root.h"
namespace selvik {
void InGameUIRoot::Init(bool, VRType, bool) {}
void InGameUIRoot::HideUiForGreeting() {}
}  // namespace selvik
