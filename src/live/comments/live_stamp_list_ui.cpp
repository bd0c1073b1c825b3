// PLACEHOLDER: the owner of this file replaces it.
#include "live/comments/live_stamp_list_ui.h"
namespace selvik {
std::shared_ptr<StampSetting> LiveStampListUI::LoadStampSetting() { return std::make_shared<StampSetting>(); }
}  // namespace selvik
