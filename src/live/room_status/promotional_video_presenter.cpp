// PLACEHOLDER: the owner of this file replaces it.
#include "live/room_status/promotional_video_presenter.h"
namespace selvik {
void PromotionalVideoPresenter::Initialize(Ref<VideoRenderer>, RecordList<PromotionalVideo>) {}
}  // namespace selvik
