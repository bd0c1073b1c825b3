#pragma once

#include "core/visit/vr_type.h"
#include "platform/math/math.h"
#include "platform/tasks/task.h"

/// Builds everything the user needs to watch a venue: the root at the seat, the camera rig for the view mode, the
/// penlight, the in-game interface, the fader and, when asked, the remaining-time gauge.
namespace selvik::InGameUserControlSetupper {

Task<> SetUp(Vec3 position, Quat rotation, VRType vrType, bool usePenlight, bool usePositionChange, int cullingMask,
             bool useTimer);
/// Remembers where the user's root stands and the camera's mask, and destroys the root with all under it.
void DeleteUserControl();
/// `SetUp` again as last time, from where the root stood, in the headset view or in the swipe view.
Task<> CreateVRCamera();
Task<> Create2DCamera();

}  // namespace selvik::InGameUserControlSetupper
