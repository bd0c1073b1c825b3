/*
 * Clips here keep a venue object at a pose relative to the main camera. The mixer resolves the
 * object on creation but looks for the camera during frames, and keeps the one it found until that
 * is gone or no longer active and enabled. While a clip is under way the object's world position
 * is written from the camera's, and its rotation too unless the clip opts out.
 */
#include "platform/render/view/camera.h"
#include "platform/timeline/track_mixer.h"
#include "timeline/tracks/camera/camera_tracks.h"
#include "timeline/tracks/mixing.h"

namespace selvik {
namespace {

struct FollowCameraPlayableBehaviour {
    /// In the camera's space.
    Vec3 localPosition{0};
    /// Euler angles, after the camera's own turn.
    Vec3 localRotation{0};
    /// The object keeps its own rotation.
    bool ignoreRotation = false;

    SELVIK_DATA(FollowCameraPlayableBehaviour, localPosition, localRotation, ignoreRotation)
};

struct FollowCameraSettings : ITimelineBindable {
    std::vector<TimelineBindableField*> BindableFields() override { return {&timelineBindableField}; }

    /// The object to place.
    TimelineBindableField timelineBindableField;

    SELVIK_DATA(FollowCameraSettings, timelineBindableField)
};

class FollowCameraMixerBehaviour : public TrackMixer {
    void OnCreate(Director& director, const TimelineTrack& track) override {
        targetTransform = track.Settings<FollowCameraSettings>().timelineBindableField.Resolve(director);
    }

    void ProcessFrame(const MixFrame& frame) override {
        auto* target = targetTransform.Get();
        if (!target) return;
        // The venue may swap its cameras; the follower goes with whichever is the main one then.
        if (!targetCamera || !targetCamera->IsActiveAndEnabled()) targetCamera = Camera::Main();
        auto* camera = targetCamera.Get();
        // With no main camera the object waits where it is, and the search is made again on the
        // next frame.
        if (!camera) return;
        const auto& view = camera->GetTransform();
        ForEachLastActiveWins(frame.inputs, [&](const ClipInput& input) {
            const auto& clip = input.clip->Data<FollowCameraPlayableBehaviour>();
            // The offset turns with the camera even when the clip ignores rotation. With an
            // unscaled camera at the origin, turned 180 degrees about the vertical, (0, 0, 2)
            // lands at (0, 0, -2).
            target->transform.SetPosition(view.TransformPoint(clip.localPosition));
            // The camera's rotation comes first in the product, so the clip's angles are about the
            // camera's axes; swapped, they would be about the world's.
            if (!clip.ignoreRotation) target->transform.SetRotation(view.Rotation() * FromEuler(clip.localRotation));
        });
    }

    Ref<SceneObject> targetTransform;
    Ref<Camera> targetCamera;
};

}  // namespace

const TrackKind& FollowCameraTrack() {
    static constexpr auto KIND =
        TrackKindOf<FollowCameraPlayableBehaviour, FollowCameraMixerBehaviour, FollowCameraSettings>(
            "FollowCameraTrack");
    return KIND;
}

const BindableKind& FollowCameraBindable() {
    static constexpr auto KIND = BindableTrackOf<FollowCameraSettings>("FollowCameraTrack");
    return KIND;
}

}  // namespace selvik
