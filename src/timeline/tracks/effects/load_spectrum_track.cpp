#include "core/util/scene_object_util.h"
#include "platform/timeline/director.h"
#include "platform/timeline/track_mixer.h"
#include "presentation/scenery/sound_meters.h"
#include "timeline/tracks/effects/effect_tracks.h"

namespace selvik {
namespace {

/// Spectrum frames per second of the show's time, for a timeline that names no rate of its own.
constexpr float DEFAULT_FRAME_RATE = 60;
/// Clips at or below this weight move nothing.
constexpr float SPECTRUM_WEIGHT = 0.01f;

struct LoadSpectrumClip {
    std::string FileName;

    SELVIK_DATA(LoadSpectrumClip, FileName)
};

struct LoadSpectrumTrackSettings {
    std::string targetObjectName;

    SELVIK_DATA(LoadSpectrumTrackSettings, targetObjectName)
};

class LoadSpectrumMixerBehaviour : public TrackMixer {
    void OnCreate(Director& director, const TimelineTrack& track) override {
        clips = &track;
        // The spectrum counts the frames of the timeline it was made for.
        const auto& timeline = director.GetTimeline();
        const float frameRate =
            timeline && timeline->frameRate > 0 ? static_cast<float>(timeline->frameRate) : DEFAULT_FRAME_RATE;
        Initialize(track.Settings<LoadSpectrumTrackSettings>().targetObjectName, frameRate);
    }

    void Initialize(const std::string& targetObjectName, float frameRate) {
        timelineFrameRate = frameRate;
        const auto objects = SceneObjectUtil::GetHierarchyObjects();
        const auto target = std::ranges::find_if(
            objects, [&](const SceneObject* object) { return object->Name() == targetObjectName; });
        if (target != objects.end()) targetScript = (*target)->GetComponent<SpectrumScaler>();
    }

    // Each clip's file replaces the one before in the scaler, so the last clip's spectrum serves them all.
    void OnGraphStart() override {
        for (const auto& clip : clips->clips) {
            const auto& fileName = clip.Data<LoadSpectrumClip>().FileName;
            if (auto* scaler = targetScript.Get(); scaler && !fileName.empty()) scaler->LoadData(fileName);
        }
    }

    void ProcessFrame(const MixFrame& frame) override {
        auto* scaler = targetScript.Get();
        if (!scaler) return;
        for (const auto& input : frame.inputs)
            if (input.weight > SPECTRUM_WEIGHT)
                scaler->UpdateScale(static_cast<int>(input.localTime * timelineFrameRate));
    }

    void OnGraphStop() override {
        if (auto* scaler = targetScript.Get()) scaler->StopScaling(true);
    }

    Ref<SpectrumScaler> targetScript;
    float timelineFrameRate = DEFAULT_FRAME_RATE;
    const TimelineTrack* clips = nullptr;
};

}  // namespace

const TrackKind& LoadSpectrumTrack() {
    static constexpr auto KIND =
        TrackKindOf<LoadSpectrumClip, LoadSpectrumMixerBehaviour, LoadSpectrumTrackSettings>("LoadSpectrumTrack");
    return KIND;
}

}  // namespace selvik
