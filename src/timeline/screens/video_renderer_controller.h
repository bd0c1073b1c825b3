#pragma once

#include "platform/room/room_value.h"
#include "presentation/screens/video_renderer.h"

namespace selvik {

/// Plays on one video surface what the room's operators start and stop for its display id, at the volume that they
/// set. A surface hides until its video runs; at the end it keeps the last picture, or hides when the operator asked
/// for that. The video is never put back in step with other clients once it runs.
class VideoRendererController : public Component {
public:
    /// Whether a movie's address may be opened: an http(s) address, or a file inside the content's download folder.
    static bool IsAllowedUrl(const std::string& url);

    // The handlers of the room's events; they ignore the codes of others and contents of another shape.
    void play(std::uint8_t eventCode, const RoomValue& content);
    void changeVolume(std::uint8_t eventCode, const RoomValue& content);

    /// Unless set before it is made, the one on its own object.
    Ref<VideoRenderer> videoRenderer;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void AttachEndReached();
    void EndReached();
    void FullScreenVideoStart();
    void FullScreenVideoEnd();
    void EndFullScreen() const;
    void StopMovie();
    void PlayMovie();
    void ShowMesh(bool shown) const;

    static inline int currentFullScreenDisplayId = -1;

    Ref<SoundSource> audioSource;
    std::string currentUrl;
    bool currentEndBack = false;
    bool isLoop = false;
    bool isFullScreen = false;
    bool started = false;
    Subscription endReached;
    Subscription fullScreenStart;
    Subscription fullScreenEnd;
    Subscription enableMessages;
    Subscription events;
};

}  // namespace selvik
