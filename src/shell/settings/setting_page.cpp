// PLACEHOLDER: the owner of this file replaces it.
#include "shell/settings/setting_page.h"

namespace selvik {

Routine SettingPagePresenter::Init(Ref<BasePage>, IParam) { co_return; }

}  // namespace selvik
