#include "platform/timeline/track_mixer.h"
#include "presentation/avatar/face/expression_presenter.h"
#include "presentation/avatar/face/expression_setting.h"
#include "timeline/binding/avatar_costume_reference.h"
#include "timeline/tracks/face/face_tracks.h"
#include "timeline/tracks/mixing.h"

namespace selvik {
namespace {

struct ExpressionBehaviour {
    struct ExpressionData {
        std::string ExpressionName;

        SELVIK_DATA(ExpressionData, ExpressionName)
    };

    ExpressionData expressionData;

    SELVIK_DATA(ExpressionBehaviour, expressionData)
};

struct ExpressionSettings {
    int avatarCostumeId = 0;

    SELVIK_DATA(ExpressionSettings, avatarCostumeId)
};

class ExpressionMixerBehaviour : public TrackMixer {
    void OnCreate(Director& /*director*/, const TimelineTrack& track) override {
        avatarCostumeReference.Initialize(track.Settings<ExpressionSettings>().avatarCostumeId);
        clips = &track.clips;
        indices.assign(track.clips.size(), std::nullopt);
    }

    void OnGraphStart() override { firstTime = true; }

    void ProcessFrame(const MixFrame& frame) override {
        // Without the costume's presenter the face is neither taken over nor stepped; it is looked for again the
        // next frame.
        if (firstTime) {
            expressionPresenter = avatarCostumeReference.ExpressionPresenter;
            if (!expressionPresenter) return;
            expressionPresenter->SetTimelineEnabled();
            firstTime = false;
        }
        if (!expressionPresenter) return;
        const auto* active = FirstActive(frame.inputs);
        if (!active) return;

        const int index = ExpressionIndex(active->index);
        if (active->index != input || index != currentIndex) {
            // The clip before this one says what the face comes from, even when the director jumped here.
            const auto lastIndex = active->index > 0 ? std::optional(ExpressionIndex(active->index - 1)) : std::nullopt;
            expressionPresenter->ChangeExpressionByTimeline(index, lastIndex, active->clip->start);
            // A performer who has just come takes no change in her first seconds: the clip is asked for again each
            // frame until she takes it, or her face would stay at the default for the rest of the clip.
            if (expressionPresenter->IsInitialized()) input = active->index;
        }
        currentIndex = index;
        expressionPresenter->UpdateByTimeline(frame.time);
    }

    void OnGraphStop() override {
        if (expressionPresenter) expressionPresenter->SetTimelineDisabled();
    }

    /// The position of the clip's expression in the avatar's list, found once per clip: 0, the default face, when
    /// the avatar has no such expression.
    int ExpressionIndex(int clip) {
        auto& index = indices[clip];
        if (index) return *index;
        index = 0;
        const auto* setting = avatarCostumeReference.ExpressionSetting.Get();
        if (!setting) return 0;
        const auto& name = (*clips)[clip].Data<ExpressionBehaviour>().expressionData.ExpressionName;
        const auto& expressions = setting->expressions;
        const auto found = std::ranges::find(expressions, name, &ExpressionSetting::Expression::name);
        if (found != expressions.end()) index = static_cast<int>(found - expressions.begin());
        return *index;
    }

    AvatarCostumeReference avatarCostumeReference;
    Ref<ExpressionPresenter> expressionPresenter;
    bool firstTime = true;
    /// The clip applied last, once the presenter has taken it.
    int input = -1;
    const std::vector<TimelineClip>* clips = nullptr;
    std::vector<std::optional<int>> indices;
    int currentIndex = 0;
};

}  // namespace

const TrackKind& ExpressionTrack() {
    static constexpr auto KIND =
        TrackKindOf<ExpressionBehaviour, ExpressionMixerBehaviour, ExpressionSettings>("ExpressionTrack");
    return KIND;
}

}  // namespace selvik
