// PLACEHOLDER: the owner of this file replaces it.
#include "live/gifts/live_gift_popups.h"
namespace selvik {
Task<bool> LiveGiftPriceSelectPopupPresenter::Init(Ref<BasePopup>, IParam) { co_return true; }
}  // namespace selvik
