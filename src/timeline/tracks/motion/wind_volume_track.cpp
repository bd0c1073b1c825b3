/*
 * Steers one generated wind volume from clip curves. The volume's object is created when the graph
 * starts and destroyed with the mixer, not when the graph stops, so a restarted graph goes on with
 * the same one. Each frame the clips with weight write all their parameters to it in input order;
 * nothing is blended, and with no such clip the volume keeps its last values.
 */
#include "platform/animation/springs/wind_volume.h"
#include "platform/math/curve.h"
#include "platform/math/math.h"
#include "platform/timeline/track_mixer.h"
#include "timeline/tracks/mixing.h"
#include "timeline/tracks/motion/motion_tracks.h"

namespace selvik {
namespace {

struct WindVolumeBehaviour {
    // Each over the clip's progress, 0 to 1. The rotation is in degrees.
    Curve eulerX = Curve::Constant(0);
    Curve eulerY = Curve::Constant(0);
    Curve eulerZ = Curve::Constant(0);
    Curve weight = Curve::Constant(1);
    Curve strength = Curve::Constant(100);
    Curve amplitude = Curve::Constant(1);
    Curve period = Curve::Constant(1.5f);
    Curve spinPeriod = Curve::Constant(1.5f);
    Curve peakDistance = Curve::Constant(0.2f);

    SELVIK_DATA(WindVolumeBehaviour, eulerX, eulerY, eulerZ, weight, strength, amplitude, period, spinPeriod,
                peakDistance)
};

class WindVolumeMixerBehaviour : public TrackMixer {
public:
    // The volume goes with the graph, at once, so that the next entry's does not blow alongside it.
    ~WindVolumeMixerBehaviour() override {
        // The component's owner is destroyed, since `OnGraphStart` made the whole object for it.
        // It may be gone already, hence the check.
        if (auto* volume = provider.Get()) volume->Owner().Destroy();
        provider = nullptr;
    }

private:
    /// It starts calm, with every parameter 0, and blows only once a clip steers it.
    void OnGraphStart() override {
        // Starting again must not make a second volume.
        if (provider) return;
        provider = &SceneObject::Create("GeneratedWindVolume").AddComponent<WindVolume>();
    }

    void ProcessFrame(const MixFrame& frame) override {
        auto* volume = provider.Get();
        if (!volume) return;
        for (const auto& input : frame.inputs)
            if (!IsApproximatelyZero(input.weight)) processForce(input, frame.time, *volume);
    }

    static void processForce(const ClipInput& input, double time, WindVolume& volume) {
        const auto& clip = input.clip->Data<WindVolumeBehaviour>();
        // A clip from 20 lasting 8 reads its curves at 0.25 when the time is 22.
        const auto p = static_cast<float>(ClipProgress(input, time));
        volume.GetTransform().SetLocalRotation(
            FromEuler({clip.eulerX.Evaluate(p), clip.eulerY.Evaluate(p), clip.eulerZ.Evaluate(p)}));
        // This curve is the volume's own weight, unrelated to the clip's weight on the track,
        // which is not applied to any value here.
        volume.weight = clip.weight.Evaluate(p);
        volume.strength = clip.strength.Evaluate(p);
        volume.amplitude = clip.amplitude.Evaluate(p);
        volume.period = clip.period.Evaluate(p);
        volume.spinPeriod = clip.spinPeriod.Evaluate(p);
        volume.peakDistance = clip.peakDistance.Evaluate(p);
    }

    Ref<WindVolume> provider;
};

}  // namespace

const TrackKind& WindVolumeTrack() {
    static constexpr auto KIND = TrackKindOf<WindVolumeBehaviour, WindVolumeMixerBehaviour>("WindVolumeTrack");
    return KIND;
}

}  // namespace selvik
