#include <cmath>

#include "platform/timeline/track_mixer.h"
#include "presentation/beat/beat_per_minute.h"
#include "timeline/tracks/lights/light_tracks.h"
#include "timeline/tracks/mixing.h"

namespace selvik {
namespace {

struct BeatPerMinuteBehaviour {
    float _bpm = 120;

    SELVIK_DATA(BeatPerMinuteBehaviour, _bpm)
};

/// Equal within a millionth of the larger of the two.
bool NearlyEqual(float a, float b) { return std::abs(a - b) <= 1e-6f * std::max(std::abs(a), std::abs(b)); }

class BeatPerMinuteMixerBehaviour : public TrackMixer {
    void ProcessFrame(const MixFrame& frame) override {
        auto* clock = BoundAs<Tamber::BeatPerMinute>(frame.bound);
        if (!clock) return;
        // A tempo that is not the one this track wrote was set by someone else, and becomes what the gaps show.
        if (!NearlyEqual(clock->_bpm, m_Assigned_bpm)) m_Default_bpm = clock->_bpm;
        m_Assigned_bpm = WeightedSumWithDefault(frame.inputs, m_Default_bpm, [](const ClipInput& input) {
            return input.clip->Data<BeatPerMinuteBehaviour>()._bpm;
        });
        clock->_bpm = m_Assigned_bpm;
    }

    float m_Default_bpm = 0;
    float m_Assigned_bpm = 0;
};

}  // namespace

const TrackKind& BeatPerMinuteTrack() {
    static constexpr auto KIND = TrackKindOf<BeatPerMinuteBehaviour, BeatPerMinuteMixerBehaviour>(
        "BeatPerMinuteTrack", true, BindingOn<Tamber::BeatPerMinute>);
    return KIND;
}

}  // namespace selvik
