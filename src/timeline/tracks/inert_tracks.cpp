/*
 * Defines two kinds of track for content that has no effect: both pair a clip type with one shared
 * mixer whose frame step is empty, so playing them changes nothing.
 */
#include "timeline/tracks/inert_tracks.h"

#include "platform/timeline/track_mixer.h"

namespace selvik {
namespace {

/// The playable of a clip without inputs.
class EmptyMixer : public TrackMixer {
    void ProcessFrame(const MixFrame& /*frame*/) override {}
};

}  // namespace

const TrackKind& SelvikActivationPlayableAssetTrack() {
    static constexpr auto KIND =
        TrackKindOf<SelvikActivationPlayableAsset, EmptyMixer>("SelvikActivationPlayableAsset");
    return KIND;
}

const TrackKind& EmptyBehaviourTrack() {
    static constexpr auto KIND = TrackKindOf<EmptyBehaviour, EmptyMixer>("EmptyBehaviour");
    return KIND;
}

}  // namespace selvik
