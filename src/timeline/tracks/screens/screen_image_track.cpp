#include "platform/scene/search.h"
#include "platform/timeline/track_mixer.h"
#include "presentation/screens/tv_screen_object.h"
#include "timeline/tracks/screens/screen_tracks.h"

namespace selvik {
namespace {

/// A clip counts from this weight on.
constexpr float SHOWN_WEIGHT = 0.1f;
constexpr auto KIND = TextureKind::ImageTimeline;

struct ScreenImageBehaviour {
    /// Which surface a clip's display id addresses: a venue screen, or a movie surface.
    enum class ImageType { Still, UVAnimation };

    struct StageImageData {
        ImageType imageType = ImageType::Still;
        /// The picture's file name in cloud storage.
        std::string textureName;
        int displayId = 0;

        SELVIK_DATA(StageImageData, imageType, textureName, displayId)
    };

    StageImageData data;

    SELVIK_DATA(ScreenImageBehaviour, data)
};
SELVIK_ENUM(ScreenImageBehaviour::ImageType, Still, UVAnimation)

class ScreenImageMixerBehaviour : public TrackMixer {
    void OnCreate(Director& /*director*/, const TimelineTrack& track) override { clips = &track.clips; }

    void OnGraphStart() override {
        // A surface without its renderer could show nothing, and is left out.
        tvScreenObjects.clear();
        for (auto* screen : FindComponents<TvScreenObject>())
            if (HasRenderer(*screen)) tvScreenObjects.emplace_back(screen);
        loopMovieControllers.clear();
        for (auto* movie : FindComponents<LoopMovieController>())
            if (HasRenderer(*movie)) loopMovieControllers.emplace_back(movie);
        lastInput = -1;
        for (const auto& screen : tvScreenObjects) screen->CacheCurrentTexture();
        for (const auto& clip : *clips) {
            const auto& name = clip.Data<ScreenImageBehaviour>().data.textureName;
            // A clip without a picture only hides its surface, and there is nothing to fetch for it.
            if (!name.empty() && !ScreenTextureBase::IsFileDownloaded(KIND, name))
                ScreenTextureDownloader::StartDownloadFileAsync(KIND, name);
        }
    }

    void ProcessFrame(const MixFrame& frame) override {
        // The picture that stays is the current one while it leads the clips under way, else the last of them. Only
        // that choice reaches the surfaces, so overlapping clips do not make them hide and show within a frame.
        int chosen = -1;
        for (const auto& input : frame.inputs) {
            if (input.weight < SHOWN_WEIGHT) continue;
            if (chosen < 0 && input.index == lastInput) break;
            chosen = input.index;
        }
        if (chosen < 0 || chosen == lastInput) return;
        updateImage(lastInput, false);
        updateImage(chosen, true);
        lastInput = chosen;
    }

    void OnGraphStop() override {
        updateImage(lastInput, false);
        lastInput = -1;
        for (const auto& screen : tvScreenObjects)
            if (screen && HasRenderer(*screen)) screen->ShowCachedTexture();
    }

    /// Shows or hides the picture of clip `input` on its surface; nothing for no clip, or for an id that no surface
    /// has.
    void updateImage(int input, bool show) {
        if (input < 0) return;
        const auto& data = (*clips)[input].Data<ScreenImageBehaviour>().data;
        auto name = show ? data.textureName : std::string();
        if (data.imageType == ScreenImageBehaviour::ImageType::UVAnimation) {
            if (auto* movie = FirstWithId(loopMovieControllers, data.displayId)) movie->SetParameter(name, KIND);
        } else if (auto* screen = FirstWithId(tvScreenObjects, data.displayId)) {
            screen->ShowTvScreen(name, KIND);
        }
    }

    template <class Surface>
    static Surface* FirstWithId(const std::vector<Ref<Surface>>& surfaces, int id) {
        for (const auto& surface : surfaces)
            if (surface && surface->id == id) return HasRenderer(*surface) ? surface.Get() : nullptr;
        return nullptr;
    }

    static bool HasRenderer(const TvScreenObject& screen) { return bool(screen.imageRenderer); }
    static bool HasRenderer(const LoopMovieController& movie) { return bool(movie.targetRenderer); }

    const std::vector<TimelineClip>* clips = nullptr;
    std::vector<Ref<TvScreenObject>> tvScreenObjects;
    std::vector<Ref<LoopMovieController>> loopMovieControllers;
    /// The clip shown last, or -1.
    int lastInput = -1;
};

}  // namespace

const TrackKind& ScreenImageTrack() {
    static constexpr auto TRACK = TrackKindOf<ScreenImageBehaviour, ScreenImageMixerBehaviour>("ScreenImageTrack");
    return TRACK;
}

}  // namespace selvik
