/*
 * Playback is moved by two signals: the room's parameters start or stop the loop, and the player's
 * end signal advances it. Both lead to the method that plays the video at the current index. The
 * playing flag tells a fresh start from a running loop, and it makes an end signal that arrives
 * after a stop count for nothing.
 */
#include "live/room_status/promotional_video_presenter.h"

#include "core/content/core_share_asset_loader.h"
#include "core/log/live_debug.h"
#include "platform/room/zrk_network.h"
#include "realtime/protocol/network_constants.h"
#include "realtime/protocol/room_data_extension.h"

namespace selvik {

void PromotionalVideoPresenter::Initialize(Ref<VideoRenderer> videoRenderer,
                                           RecordList<PromotionalVideo> promotionalVideos) {
    this->videoRenderer = std::move(videoRenderer);
    videos = std::move(promotionalVideos);
    // Subscribed before the status is read below, since that call may already start the first
    // video.
    if (this->videoRenderer && this->videoRenderer->videoPlayer)
        this->videoRenderer->videoPlayer->Ended().Subscribe([this] { OnVideoEnded(); }).AddTo(*this);
    UpdateStatus();
}

void PromotionalVideoPresenter::UpdateStatus() {
    const bool play = RoomDataExtension::GetCustomParameterValue<bool>(
        ZrkNetworkCore::Room(), NetworkConstants::CUSTOM_KEY_PLAY_PROMOTIONAL_VIDEO, false);
    SetVisibility(play);
    if (play) {
        // Another parameter's change leaves a running loop alone.
        if (isPlaying) return;
        currentIndex = 0;
        PlayMovie();
    } else {
        if (videoRenderer && videoRenderer->videoPlayer) videoRenderer->videoPlayer->Stop();
        currentIndex = 0;
        isPlaying = false;
    }
}

void PromotionalVideoPresenter::PlayMovie() {
    // Returns with the playing flag untouched, so a start that found no video or player is tried
    // again at the next room update.
    if (videos.empty() || !videoRenderer || !videoRenderer->videoPlayer) return;
    auto& player = *videoRenderer->videoPlayer;
    try {
        player.SetUrl(CoreShareAssetLoader::GetVideoURL(videos[static_cast<std::size_t>(currentIndex)]->fileName));
    } catch (const std::exception& error) {
        // A video that the content lacks leaves the screens showing, and the next "playpv" tries again.
        LiveDebug::LogError("PromotionalVideoPresenter", error.what());
        // With the flag cleared, that next try begins at the first video, not at the one that
        // failed.
        isPlaying = false;
        return;
    }
    // The surface shows the player's picture, which nothing else puts there when the room's events never name it.
    if (videoRenderer->meshRenderer)
        if (const auto material = videoRenderer->meshRenderer->OwnMaterial())
            material->SetMainTexture(player.Picture());
    player.Play();
    isPlaying = true;
}

void PromotionalVideoPresenter::SetVisibility(bool visible) {
    for (int i = 0; i < Owner().ChildCount(); ++i) Owner().Child(i).SetActive(visible);
}

void PromotionalVideoPresenter::OnVideoEnded() {
    // The check for an empty list also keeps the remainder below from dividing by zero.
    if (!isPlaying || videos.empty()) return;
    // After the last video the loop wraps: with three videos, index 2 gives 3 % 3 = 0. A single
    // video gives 0 each time and is played again.
    currentIndex = (currentIndex + 1) % static_cast<std::int32_t>(videos.size());
    PlayMovie();
}

}  // namespace selvik
