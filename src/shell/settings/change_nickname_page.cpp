// PLACEHOLDER: the owner of this file replaces it.
#include "shell/settings/change_nickname_page.h"

namespace selvik {

Routine ChangeNicknamePagePresenter::Init(Ref<BasePage>, IParam) { co_return; }

}  // namespace selvik
