/*
 * Turns the local time of fade clips into the alpha of a colour on the scene's image fader. The
 * first frame that finds a fader puts it in the state the previous clip left, then lets an active
 * clip write over that in the same frame. Stopping the graph clears the fader and arms the
 * first-frame step again for the next run.
 */
#include "platform/scene/search.h"
#include "platform/timeline/track_mixer.h"
#include "presentation/lights/image_fader.h"
#include "timeline/tracks/effects/effect_tracks.h"
#include "timeline/tracks/mixing.h"

namespace selvik {
namespace {

struct FadeBehaviour {
    enum class FadeMode { FadeIn = 0, FadeOut = 1 };

    FadeMode Mode = FadeMode::FadeIn;
    selvik::Color Color = selvik::Color::Black();
    /// Seconds from the clip's start over which it fades; `duration` is the clip's own length.
    float Duration = 1;

    SELVIK_DATA(FadeBehaviour, Mode, Color, Duration)
};
SELVIK_ENUM(FadeBehaviour::FadeMode, FadeIn, FadeOut)

class FadeMixerBehaviour : public TrackMixer {
    void OnCreate(Director& owner, const TimelineTrack& track) override { Initialize(owner, track); }

    void Initialize(Director& owner, const TimelineTrack& track) {
        // Both are kept as bare pointers for SetPrevFade, so they must outlive the mixer's use of
        // them.
        director = &owner;
        clips = &track;
    }

    void ProcessFrame(const MixFrame& frame) override {
        auto* imageFader = FindOrCreateFader();
        // While no fader is found the flag below stays false, so the previous clip's state is
        // still applied on the frame when one turns up.
        if (!imageFader) return;
        if (!firstFrameHappened) {
            SetPrevFade(*imageFader);
            firstFrameHappened = true;
        }
        ForEachLastActiveWins(frame.inputs, [&](const ClipInput& input) {
            const auto& fade = input.clip->Data<FadeBehaviour>();
            // A fade of no length is over as soon as its clip begins.
            const double progress = fade.Duration > 0 ? std::min(1.0, input.localTime / fade.Duration) : 1.0;
            // FadeOut covers the picture and FadeIn uncovers it. With a Duration of 2 and a colour
            // alpha of 0.8, half a second in gives a progress of 0.25, so FadeOut sets an alpha of
            // 0.2 and FadeIn 0.6.
            const auto alpha =
                static_cast<float>(fade.Mode == FadeBehaviour::FadeMode::FadeOut ? progress : 1 - progress);
            imageFader->SetColor(fade.Color.WithAlpha(fade.Color.a * alpha));
        });
    }

    void OnGraphStop() override {
        if (auto* imageFader = fader.Get()) imageFader->ClearColor();
        firstFrameHappened = false;
    }

    ImageFader* FindOrCreateFader() {
        if (!fader) fader = FindComponent<ImageFader>();
        return fader.Get();
    }

    /// A show that starts, or is sought, after some clips have ended shows the state the last of them left.
    void SetPrevFade(ImageFader& imageFader) const {
        if (!director || !clips) return;
        const int previous = TimelineUtil::GetPrevClipIndex(*director, *clips);
        if (previous < 0) return;
        const auto& fade = clips->clips[previous].Data<FadeBehaviour>();
        // The earlier fade counts as complete whatever its Duration: FadeOut leaves its full
        // colour, FadeIn leaves none.
        if (fade.Mode == FadeBehaviour::FadeMode::FadeOut) {
            imageFader.SetColor(fade.Color);
        } else {
            imageFader.ClearColor();
        }
    }

    Ref<ImageFader> fader;
    bool firstFrameHappened = false;
    const Director* director = nullptr;
    const TimelineTrack* clips = nullptr;
};

}  // namespace

const TrackKind& FadeTrack() {
    static constexpr auto KIND = TrackKindOf<FadeBehaviour, FadeMixerBehaviour>("FadeTrack");
    return KIND;
}

}  // namespace selvik
