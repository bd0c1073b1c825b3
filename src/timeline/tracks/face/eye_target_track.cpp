/*
 * Steers an avatar's gaze by the active clip of the track. Each clip's fixed gaze point is worked
 * out once, when the mixer is created, and a frame then only looks it up by the clip's index.
 * Frames without an active clip change nothing, so the last gaze type set here stays through a
 * gap. Stopping the graph sets the type to RPC, whatever it was before the track ran.
 */
#include "core/content/core_share_asset_loader.h"
#include "platform/scene/scenes.h"
#include "platform/timeline/track_mixer.h"
#include "presentation/avatar/gaze/eye_presenter.h"
#include "presentation/viewer/camera_params.h"
#include "timeline/binding/avatar_costume_reference.h"
#include "timeline/tracks/face/face_tracks.h"
#include "timeline/tracks/mixing.h"

namespace selvik {
namespace {

struct EyeTargetBehaviour {
    struct EyeTargetData {
        EyeTargetType TargetType = EyeTargetType::RPC;
        /// Into the venue's fixed gaze points.
        int TargetIndex = 0;

        SELVIK_DATA(EyeTargetData, TargetType, TargetIndex)
    };

    /// The venue's, when the clip names none.
    std::shared_ptr<CameraParams> cameraParams;
    EyeTargetData eyeTargetData;

    SELVIK_DATA(EyeTargetBehaviour, cameraParams, eyeTargetData)
};

struct EyeTargetSettings {
    int avatarCostumeId = 0;

    SELVIK_DATA(EyeTargetSettings, avatarCostumeId)
};

/// The fixed gaze point at `index`, or the origin when there is none.
Vec3 FixedPoint(const CameraParams* params, int index) {
    // With three points, index 2 gives the last one, while 3 or -1 gives the origin, as does a
    // null `params`.
    if (!params || index < 0 || index >= static_cast<int>(params->fixedEyeTargets.size())) return Vec3(0);
    return params->fixedEyeTargets[index].position;
}

class EyeTargetMixerBehaviour : public TrackMixer {
    void OnCreate(Director& /*director*/, const TimelineTrack& track) override {
        avatarCostumeReference.Initialize(track.Settings<EyeTargetSettings>().avatarCostumeId);
        targets.clear();
        std::shared_ptr<CameraParams> venueParams;
        // Kept apart from the pointer so that a load that yields nothing is not tried again for
        // each further clip.
        bool venueLoaded = false;
        for (const auto& clip : track.clips) {
            const auto& data = clip.Data<EyeTargetBehaviour>();
            auto params = data.cameraParams;
            if (!params) {
                if (!venueLoaded)
                    venueParams = CoreShareAssetLoader::LoadCameraParams<CameraParams>(Scenes::Active().Name());
                venueLoaded = true;
                params = venueParams;
            }
            // Every clip adds a point, even one whose type does not use it, because ProcessFrame
            // indexes this list by clip. Skipping one would shift the points of all clips after
            // it.
            targets.push_back(FixedPoint(params.get(), data.eyeTargetData.TargetIndex));
        }
    }

    void ProcessFrame(const MixFrame& frame) override {
        auto* eyes = avatarCostumeReference.EyePresenter.Get();
        if (!eyes) return;
        const auto* active = FirstActive(frame.inputs);
        if (!active) return;
        const auto& data = active->clip->Data<EyeTargetBehaviour>().eyeTargetData;
        eyes->SetControlType(data.TargetType);
        // The point is used for the Position type alone; with other types TargetIndex has no
        // effect.
        if (data.TargetType == EyeTargetType::Position) eyes->SetTransformTarget(targets[active->index]);
    }

    void OnGraphStop() override {
        if (auto* eyes = avatarCostumeReference.EyePresenter.Get()) eyes->SetControlType(EyeTargetType::RPC);
    }

    AvatarCostumeReference avatarCostumeReference;
    /// By clip.
    std::vector<Vec3> targets;
};

}  // namespace

const TrackKind& EyeTargetTrack() {
    static constexpr auto KIND =
        TrackKindOf<EyeTargetBehaviour, EyeTargetMixerBehaviour, EyeTargetSettings>("EyeTargetTrack");
    return KIND;
}

}  // namespace selvik
