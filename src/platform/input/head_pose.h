#pragma once

#include "platform/math/math.h"

/// Where the phone is pointed: by its sensors where there are any, else by drags with the right mouse button.
namespace selvik::HeadPose {

/// The sensors use power, so they stay off until this is called.
void EnableSensors();

/// A head that the mouse turns looks level and ahead again, as one does that puts a headset on. The sensors' pose is
/// the phone's own, and stays.
void PutOnHeadset();
/// The turn of a camera that looks through the screen; the identity when it looks level and ahead.
Quat Rotation();
/// The same as a gyroscope gives it: right-handed, and the identity when the phone lies flat with its screen up.
Quat GyroAttitude();
/// What the accelerometer reads, in units of g, with x to the right of the picture and y to its top: about (0, 1, 0)
/// while the phone is held upright and still, and that where there is no accelerometer.
Vec3 Acceleration();

}  // namespace selvik::HeadPose
