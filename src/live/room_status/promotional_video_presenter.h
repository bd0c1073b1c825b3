#pragma once

#include "core/master/event_records.h"
#include "platform/room/zrk_behaviour.h"
#include "presentation/screens/video_renderer.h"

namespace selvik {

/// Plays the live's promotional videos in a loop on one of the venue's surfaces while the room asks for them.
class PromotionalVideoPresenter : public ZrkBehaviour {
public:
    void Initialize(Ref<VideoRenderer> videoRenderer, RecordList<PromotionalVideo> promotionalVideos);

    /// Follows the room's "playpv": shows the screens and starts the loop from the first video, or stops it.
    void UpdateStatus();
    /// The current video, when there is any.
    void PlayMovie();
    /// Switches every direct child of this object on or off.
    void SetVisibility(bool visible);

    int CurrentIndex() const { return currentIndex; }
    bool IsPlaying() const { return isPlaying; }

protected:
    void OnJoinedRoom() override { UpdateStatus(); }
    void OnRoomParameterChanged(const std::vector<std::string>& /*changedKeys*/) override { UpdateStatus(); }

private:
    void OnVideoEnded();

    Ref<VideoRenderer> videoRenderer;
    RecordList<PromotionalVideo> videos;
    std::int32_t currentIndex = 0;
    bool isPlaying = false;
};

}  // namespace selvik
