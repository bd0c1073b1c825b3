// PLACEHOLDER: the owner of this file replaces it.
#include "live/hearts/total_heart_ui.h"
namespace selvik {
void TotalHeartUI::Init2dUi() {}
void TotalHeartUI::Init3dUi() {}
}  // namespace selvik
