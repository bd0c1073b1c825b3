// PLACEHOLDER: the owner of this file replaces it.
#include "live/gaze/select_element.h"
namespace selvik {
void EyeSelectButtonWithGauge::Select() {}
void EyeSelectButtonWithGauge::Unselect() {}
void EyeSelectButtonWithGauge::ResetGauge() {}
}  // namespace selvik
