#include "platform/animation/animator.h"
#include "platform/scene/search.h"
#include "presentation/viewer/user_camera_mover.h"
#include "timeline/tracks/camera/camera_tracks.h"

namespace selvik {
namespace {

/// Each instance of a timeline gets a mover of its own, which lasts until the instance's director stops, so that the
/// viewer is handed back at every end, switch and stop.
void InitializeUserCamera(Director& director, const TimelineTrack& track, const Director& instance) {
    auto& object = SceneObject::Create("UserCameraMover");
    // Until a clip poses it, the mover holds the viewer where she is, so that one who joins or seeks the song after
    // its camera's clips have ended keeps her seat instead of being carried to the hall's origin.
    if (const auto* viewer = dynamic_cast<const Component*>(FindComponent<IMovable>())) {
        object.transform.SetPosition(viewer->GetTransform().Position());
        object.transform.SetRotation(viewer->GetTransform().Rotation());
    }
    auto& animator = object.AddComponent<Animator>();
    auto& mover = object.AddComponent<UserCameraMover>();
    director.SetBinding(track, &animator);
    instance.Stopped()
        .Subscribe([mover = Ref(mover)] {
            if (!mover) return;
            mover->ResetCamera();
            mover->Owner().Destroy();
        })
        .AddTo(mover);
}

}  // namespace

const BaseAnimationTrack& UserCameraTrack() {
    static constexpr auto ROW = BaseAnimationTrackOf("UserCameraTrack", InitializeUserCamera);
    return ROW;
}

}  // namespace selvik
