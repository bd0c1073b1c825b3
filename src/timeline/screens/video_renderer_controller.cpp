/*
 * Makes one video surface obey movie events that every such controller hears. OnCreate finds the
 * renderer and OnStart subscribes; play then picks the entry for its own display id, stores it in
 * the current fields and goes on to PlayMovie or StopMovie. The mesh is hidden at a start, and
 * OnUpdate shows it once the player runs. Full screen is shared between surfaces: a static id
 * records which one took it, and the main camera and the callbacks belong to VideoRenderer.
 */
#include "timeline/screens/video_renderer_controller.h"

#include "core/download/asset_download_manager.h"
#include "core/log/live_debug.h"
#include "realtime/protocol/network_constants.h"
#include "realtime/protocol/room_rpc_event_receiver.h"

namespace selvik {

using NetworkConstants::RoomEventCode;

namespace {

/// One video of a movie event, as the operator sends it.
struct MovieEntry {
    std::string url;
    std::int32_t displayId = 0;
    bool fullScreen = false;
    bool endBack = false;
    bool loop = false;
};

// The items must have exactly these types in this order. One wrong type voids the whole entry,
// while items after the fifth are ignored.
std::optional<MovieEntry> ReadEntry(const RoomValue& value) {
    const auto* items = value.Items();
    if (!items || items->size() < 5) return std::nullopt;
    const auto* url = (*items)[0].Get<std::string>();
    const auto* displayId = (*items)[1].Get<std::int32_t>();
    const auto* fullScreen = (*items)[2].Get<bool>();
    const auto* endBack = (*items)[3].Get<bool>();
    const auto* loop = (*items)[4].Get<bool>();
    if (!url || !displayId || !fullScreen || !endBack || !loop) return std::nullopt;
    return MovieEntry{*url, *displayId, *fullScreen, *endBack, *loop};
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool VideoRendererController::IsAllowedUrl(const std::string& url) {
    if (StartsWith(url, "http://") || StartsWith(url, "https://")) return url.find_first_of(" \t\r\n") == url.npos;
    if (url.empty()) return false;
    // Any other address would let an operator's message open whatever the device holds.
    std::error_code error;
    // Both paths are resolved before they are compared, so `..` and links count by where they
    // lead. With the base /data/dl, /data/dl/../x.mp4 becomes /data/x.mp4 and is refused.
    const auto base = std::filesystem::weakly_canonical(AssetDownloadManager::DownloadBasePath(), error);
    if (error) return false;
    const auto file = std::filesystem::weakly_canonical(std::filesystem::path(url), error);
    // Asked of the address as given, because resolving can turn a relative path into an absolute
    // one.
    if (error || !std::filesystem::path(url).is_absolute()) return false;
    // Compares whole path components, not characters: /data/dl2/x.mp4 parts from /data/dl at
    // "dl2". The folder itself is refused too.
    const auto [end, _] = std::ranges::mismatch(base, file);
    return end == base.end() && file != base;
}

void VideoRendererController::OnCreate() {
    if (!videoRenderer) videoRenderer = Owner().GetComponent<VideoRenderer>();
    if (!videoRenderer) {
        LiveDebug::LogError("Cannot find required component: VideoRenderer");
        Destroy();
        return;
    }
    if (!videoRenderer->videoPlayer) {
        LiveDebug::LogError("Cannot find required component: VideoPlayer");
        Destroy();
        return;
    }
    // A renderer that is already enabled is attached here; later switches arrive through the
    // message. While it is disabled, EndReached is not subscribed.
    if (videoRenderer->IsActiveAndEnabled()) AttachEndReached();
    enableMessages =
        VideoRenderer::EnableMessage::ReceiveObject(Owner(), [this](const VideoRenderer::EnableMessage& m) {
            endReached.Dispose();
            if (m.param1) AttachEndReached();
        }).AddTo(*this);
}

void VideoRendererController::AttachEndReached() {
    endReached.Dispose();
    endReached = videoRenderer->videoPlayer->Ended().Subscribe([this] { EndReached(); }).AddTo(*this);
}

void VideoRendererController::OnStart() {
    if (!videoRenderer || !videoRenderer->videoPlayer) return;
    audioSource = Owner().GetOrAddComponent<SoundSource>();
    events = RoomRPCEventReceiver::OnEventCall()
                 .Add([this](std::uint8_t code, const RoomValue& content) {
                     play(code, content);
                     changeVolume(code, content);
                 })
                 .AddTo(*this);
    started = true;
    ShowMesh(false);
}

void VideoRendererController::OnUpdate() {
    if (!started || (VideoRenderer::SupportFullScreen && isFullScreen)) return;
    if (videoRenderer && videoRenderer->videoPlayer && videoRenderer->videoPlayer->IsPlaying()) ShowMesh(true);
}

void VideoRendererController::ShowMesh(bool shown) const {
    if (videoRenderer && videoRenderer->meshRenderer) videoRenderer->meshRenderer->SetEnabled(shown);
}

void VideoRendererController::play(std::uint8_t eventCode, const RoomValue& content) {
    const auto code = static_cast<RoomEventCode>(eventCode);
    if (code != RoomEventCode::PlayMovie && code != RoomEventCode::StopMovie) return;
    if (!videoRenderer || !videoRenderer->videoPlayer) return;
    const auto* items = content.Items();
    if (!items) return;
    std::optional<MovieEntry> mine;
    // A full-screen entry for another display returns at once, even after this surface's own entry
    // was found, and leaves the current fields unchanged. With display 1 in a window and display 2
    // in full screen, surface 1 does nothing where full screen is supported. If several entries
    // match, the last one wins.
    for (const auto& item : *items) {
        const auto entry = ReadEntry(item);
        if (!entry) continue;
        if (entry->displayId == videoRenderer->displayId)
            mine = entry;
        else if (entry->fullScreen && VideoRenderer::SupportFullScreen)
            return;
    }
    if (!mine) return;
    currentUrl = mine->url;
    currentEndBack = mine->endBack;
    isLoop = mine->loop;
    isFullScreen = mine->fullScreen;
    if (code == RoomEventCode::StopMovie)
        StopMovie();
    else
        PlayMovie();
}

void VideoRendererController::StopMovie() {
    if (audioSource) audioSource->Stop();
    videoRenderer->videoPlayer->Stop();
    ShowMesh(false);
    // Only the surface that holds full screen gives it back; otherwise stopping another one would
    // switch the main camera on during a full-screen movie.
    if (videoRenderer->displayId == currentFullScreenDisplayId) {
        fullScreenEnd.Dispose();
        EndFullScreen();
        currentFullScreenDisplayId = -1;
    }
}

void VideoRendererController::PlayMovie() {
    auto& player = *videoRenderer->videoPlayer;
    // Checked before the player or the camera is touched, so a refusal leaves both as they are.
    if (!IsAllowedUrl(currentUrl)) {
        LiveDebug::LogError("Refused the movie at " + currentUrl);
        return;
    }
    if (isFullScreen)
        currentFullScreenDisplayId = videoRenderer->displayId;
    else
        EndFullScreen();
    if (VideoRenderer::SupportFullScreen && isFullScreen) {
        if (VideoRenderer::MainRenderCamera) VideoRenderer::MainRenderCamera->SetEnabled(false);
        fullScreenStart.Dispose();
        // Subscribed before SetUrl and Play, so that the Prepared of this start is not missed.
        fullScreenStart = player.Prepared().Subscribe([this] { FullScreenVideoStart(); }).AddTo(*this);
        fullScreenEnd.Dispose();
        fullScreenEnd = player.Ended().Subscribe([this] { FullScreenVideoEnd(); }).AddTo(*this);
    } else if (auto* surface = player.Owner().GetComponent<MeshRenderer>()) {
        if (const auto material = surface->OwnMaterial()) material->SetMainTexture(player.Picture());
    }
    ShowMesh(false);
    player.SetUrl(currentUrl);
    player.soundSource = audioSource;
    if (audioSource) audioSource->mute = !VideoRenderer::IsAudioEnabled;
    player.loop = isLoop;
    player.Play();
}

void VideoRendererController::EndFullScreen() const {
    if (VideoRenderer::MainRenderCamera) VideoRenderer::MainRenderCamera->SetEnabled(true);
    if (VideoRenderer::onFullScreenVideoEnd) VideoRenderer::onFullScreenVideoEnd();
}

void VideoRendererController::FullScreenVideoStart() {
    fullScreenStart.Dispose();
    if (VideoRenderer::onFullScreenVideoStart) VideoRenderer::onFullScreenVideoStart();
}

void VideoRendererController::FullScreenVideoEnd() {
    // A looping movie keeps its subscription, since reaching the end only closes one round.
    if (isLoop) return;
    fullScreenEnd.Dispose();
    if (currentEndBack) EndFullScreen();
    currentFullScreenDisplayId = -1;
}

void VideoRendererController::EndReached() {
    if (isLoop) return;
    auto& player = *videoRenderer->videoPlayer;
    if (currentEndBack) {
        ShowMesh(false);
        if (audioSource) audioSource->Stop();
        // Without the stop, OnUpdate would show the mesh again for as long as the player reports
        // that it is playing.
        player.Stop();
    } else {
        player.Pause();
    }
}

// The event carries no display id, so every surface that hears it takes the volume. Content that
// is not a float is ignored.
void VideoRendererController::changeVolume(std::uint8_t eventCode, const RoomValue& content) {
    if (eventCode != static_cast<std::uint8_t>(RoomEventCode::MoviePlayVolumeChange)) return;
    const auto* volume = content.Get<float>();
    if (volume && audioSource) audioSource->SetVolume(*volume);
}

}  // namespace selvik
