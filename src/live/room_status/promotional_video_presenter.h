#pragma once

#include "core/master/event_records.h"
#include "platform/room/zrk_behaviour.h"
#include "presentation/screens/video_renderer.h"

namespace selvik {

/// Plays the live's promotional videos in a loop on one of the venue's surfaces while the room asks for them.
class PromotionalVideoPresenter : public ZrkBehaviour {
public:
    void Initialize(Ref<VideoRenderer> videoRenderer, RecordList<PromotionalVideo> promotionalVideos);
};

}  // namespace selvik
