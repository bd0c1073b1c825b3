// PLACEHOLDER: the owner of this file replaces it.
#include "live/vr_ui/vr_in_game_ui.h"
namespace selvik {
void VRInGameUI::Init(bool) {}
void VrUiButtonPositionSetter::SetButtonsPositions(bool) {}
void LiveTotalHeartVR::Init3dUi() {}
}  // namespace selvik
