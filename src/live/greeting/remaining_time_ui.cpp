// PLACEHOLDER: the owner of this file replaces it.
#include "live/greeting/remaining_time_ui.h"
namespace selvik {
void RemainingTimeUI::SettingUIParams(VRType) {}
}  // namespace selvik
