// PLACEHOLDER: the owner of this file replaces it.
#include "shell/profile/profile_page.h"

namespace selvik {

Routine ProfilePagePresenter::Init(Ref<BasePage>, IParam) { co_return; }

}  // namespace selvik
