#include "platform/timeline/track_mixer.h"
#include "realtime/crowd/audience_manager.h"
#include "timeline/tracks/motion/motion_tracks.h"

namespace selvik {
namespace {

struct AudienceBehaviour {
    enum class AnimationType { None = 0, SwingPsyllium = 1 };
    enum class timelineState { Idle = 0, Start = 1, Playing = 2, End = 3 };

    AnimationType animationType = AnimationType::None;
    /// The speed factor of the swing.
    float MotionMultiplier = 1;

    SELVIK_DATA(AudienceBehaviour, animationType, MotionMultiplier)
};
SELVIK_ENUM(AudienceBehaviour::AnimationType, None, SwingPsyllium)

/// Holds each clip's cue state, since the clips' data is shared by every director of the timeline.
class AudienceMixerBehaviour : public TrackMixer {
    using State = AudienceBehaviour::timelineState;

    void OnCreate(Director& /*director*/, const TimelineTrack& track) override {
        state.assign(track.clips.size(), State::Idle);
    }

    void OnClipPlay(const ClipInput& input) override { state[input.index] = State::Start; }

    // Leaving a clip sends nothing: the crowd swings on until a stop cue or the end of the graph.
    void OnClipPause(const ClipInput& input) override {
        if (state[input.index] == State::Playing) state[input.index] = State::End;
    }

    void ProcessFrame(const MixFrame& frame) override {
        for (const auto& input : frame.inputs) {
            if (state[input.index] != State::Start) continue;
            state[input.index] = State::Playing;
            const auto& clip = input.clip->Data<AudienceBehaviour>();
            if (clip.animationType == AudienceBehaviour::AnimationType::SwingPsyllium) {
                StartSwingMessage::Instance(clip.MotionMultiplier).PublishGlobal();
            } else {
                StopSwingMessage::Instance().PublishGlobal();
            }
        }
    }

    void OnGraphStop() override {
        for (auto& each : state) {
            StopSwingMessage::Instance().PublishGlobal();
            each = State::End;
        }
    }

    std::vector<State> state;
};

}  // namespace

const TrackKind& AudienceTrack() {
    static constexpr auto KIND = TrackKindOf<AudienceBehaviour, AudienceMixerBehaviour>("AudienceTrack");
    return KIND;
}

}  // namespace selvik
