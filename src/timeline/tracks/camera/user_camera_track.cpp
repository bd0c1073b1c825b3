#include "platform/animation/animator.h"
#include "presentation/viewer/user_camera_mover.h"
#include "timeline/tracks/camera/camera_tracks.h"

namespace selvik {
namespace {

/// Each instance of a timeline gets a mover of its own, which lasts until the instance's director stops, so that the
/// viewer is handed back at every end, switch and stop.
void InitializeUserCamera(Director& director, const TimelineTrack& track, const Director& instance) {
    auto& object = SceneObject::Create("UserCameraMover");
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
