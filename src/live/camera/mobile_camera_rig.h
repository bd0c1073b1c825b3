#pragma once

#include <vector>

#include "platform/render/view/camera.h"
#include "platform/ui/canvas.h"
#include "realtime/camera/recenter.h"

namespace selvik {

/// The rig under the user's root through which the user watches, in the view mode of the visit.
class MobileCameraRig : public Component, public IRecenter {
public:
    /// The rig of the current set-up.
    static inline Ref<MobileCameraRig> Instance;

    /// Seconds for which the cover hides the view, while the first frames settle.
    static constexpr float BLOCKER_SECONDS = 1;

    Camera& CameraComponent() const;
    /// Keeps a screen overlay hidden while the cover is up, so that it comes with the view rather than over the cover.
    void HideWhileCovered(Canvas& canvas);

    /// To the base rotation, by the visit's view mode.
    void Recenter() override;
    /// Makes the given Euler angles the base rotation, and recentres to it.
    void Recenter(Vec3 eulerAngles) override;

private:
    void OnStart() override;
    Routine RemoveBlocker();
    /// Turns the rig about its up axis so that the camera faces the base yaw, keeping the head's pitch and roll.
    void RecenterHeadset();

    Ref<Camera> eyeCamera;
    Ref<SceneObject> blocker;
    std::vector<Ref<Canvas>> hiddenWhileCovered;
    Quat baseRotation{1, 0, 0, 0};
    /// A base given by the set-up before the rig's first frame stands.
    bool hasBase = false;

    SELVIK_FIELDS(MobileCameraRig, Component, eyeCamera, blocker)
};

}  // namespace selvik
