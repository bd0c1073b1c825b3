#pragma once

#include "platform/render/view/camera.h"
#include "realtime/camera/recenter.h"

namespace selvik {

/// The rig under the user's root through which the user watches, in the view mode of the visit.
class MobileCameraRig : public Component, public IRecenter {
public:
    /// The rig of the current set-up.
    static inline Ref<MobileCameraRig> Instance;

    Camera& CameraComponent() const;

    /// To the base rotation, by the visit's view mode.
    void Recenter() override;
    /// Makes the given Euler angles the base rotation, and recentres to it.
    void Recenter(Vec3 eulerAngles) override;
};

}  // namespace selvik
