// PLACEHOLDER: the owner of this file replaces it.
#include "live/controls/ui_on_off_switcher.h"
namespace selvik {
void UIOnOffSwitcher::Init() {}
void UIOnOffSwitcher::HideUiImmediately() {}
}  // namespace selvik
