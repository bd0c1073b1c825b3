// PLACEHOLDER: the owner of this file replaces it.
#include "live/hearts/heart_ui.h"
namespace selvik {
void HeartUI::Init() {}
}  // namespace selvik
