#include <cmath>

#include "core/content/core_share_asset_loader.h"
#include "platform/render/materials/material.h"
#include "platform/render/renderers/mesh_renderer.h"
#include "platform/timeline/director.h"
#include "platform/video/video_player.h"
#include "timeline/binding/bindable_field.h"
#include "timeline/tracks/screens/screen_tracks.h"

namespace selvik {
namespace {

struct VideoPlayableSettings : ITimelineBindable {
    std::vector<TimelineBindableField*> BindableFields() override { return {&videoPlayerReference}; }

    /// Of the video in the content.
    std::string videoPath;
    /// The object with the video player.
    TimelineBindableField videoPlayerReference;

    SELVIK_DATA(VideoPlayableSettings, videoPath, videoPlayerReference)
};

class VideoPlayableMixerBehaviour : public TrackMixer {
public:
    ~VideoPlayableMixerBehaviour() override { endReached.Dispose(); }

    /// Leaves the mixer without a player when the content has no such video.
    void Initialize(const std::string& videoPath, VideoPlayer* player) {
        try {
            videoURL = CoreShareAssetLoader::GetVideoURL(videoPath);
        } catch (const std::exception&) {
            videoURL.clear();
        }
        if (!player || videoURL.empty()) return;
        videoPlayer = player;
        isInitialized = false;
        endReached = player->Ended().Subscribe([this] {
            if (videoPlayer && !videoPlayer->loop) HoldMovie();
        });
    }

    /// Shows the last whole second of the video, paused, until the clip is over.
    void HoldMovie() {
        videoPlayer->SetTime(std::trunc(videoPlayer->Length()));
        videoPlayer->Pause();
        isEnd = true;
    }

    static void clearVideoTexture(VideoPlayer& player) { player.ClearPicture(Color::Black()); }

private:
    void OnCreate(Director& director, const TimelineTrack& track) override {
        hasInputs = !track.clips.empty();
        const auto& settings = track.Settings<VideoPlayableSettings>();
        auto* object = settings.videoPlayerReference.Resolve(director);
        Initialize(settings.videoPath, object ? object->GetComponent<VideoPlayer>() : nullptr);
    }

    void ProcessFrame(const MixFrame& frame) override {
        auto* player = videoPlayer.Get();
        if (!player || !hasInputs) return;
        if (!isInitialized) {
            player->SetUrl(videoURL);
            clearVideoTexture(*player);
            // A room's movie event puts its picture on the player's surface; the show's own video shows there too,
            // whether or not a room movie came first.
            if (auto* surface = player->Owner().GetComponent<MeshRenderer>())
                if (const auto material = surface->OwnMaterial()) material->SetMainTexture(player->Picture());
            player->Prepare();
            isInitialized = true;
        }

        const ClipInput* chosen = nullptr;
        for (const auto& input : frame.inputs)
            if (!chosen || input.weight > chosen->weight) chosen = &input;
        if (!chosen || chosen->weight == 0) {
            isEnd = false;
            if (player->IsPlaying()) player->Pause();
            return;
        }
        // Once it runs the video keeps its own time: a seek of the timeline does not move it.
        if (!player->IsPlaying() && !isEnd) {
            player->SetTime(chosen->localTime);
            if (player->IsPrepared()) player->Play();
        }
        if (player->Length() > 0 && player->IsPlaying() && !player->loop && player->Time() >= player->Length())
            HoldMovie();
    }

    void OnGraphStop() override {
        // The player outlives the graph, and must not call a mixer that has gone.
        endReached.Dispose();
    }

    std::string videoURL;
    Ref<VideoPlayer> videoPlayer;
    Subscription endReached;
    bool hasInputs = false;
    bool isInitialized = false;
    bool isEnd = false;
};

}  // namespace

const TrackKind& VideoPlayableTrack() {
    static constexpr auto KIND =
        TrackKindOf<NoTrackData, VideoPlayableMixerBehaviour, VideoPlayableSettings>("VideoPlayableTrack");
    return KIND;
}

BindableKind VideoPlayableTrackFields() { return BindableTrackOf<VideoPlayableSettings>("VideoPlayableTrack"); }

}  // namespace selvik
