// PLACEHOLDER: the owner of this file replaces it.
#include "live/camera/mobile_camera_rig.h"
namespace selvik {
Camera& MobileCameraRig::CameraComponent() const { throw std::logic_error("placeholder"); }
void MobileCameraRig::Recenter() {}
void MobileCameraRig::Recenter(Vec3) {}
}  // namespace selvik
