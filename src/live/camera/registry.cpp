/*
 * Registers the camera rig, the swipe controls and the buttons for recentering and view mode with
 * the component registry.
 */
#include "live/registry.h"

#include "live/camera/mobile_camera_rig.h"
#include "live/camera/recenter_buttons.h"
#include "live/camera/swipe_camera.h"
#include "live/camera/view_mode_change.h"
#include "platform/scene/template.h"

namespace selvik {

void RegisterCamera() {
    ComponentRegistry::Add<MobileCameraRig, SwipeCamera, UIDragEventHandler, DelayedRecenter, RecenterUI,
                           ViewModeChange>();
}

}  // namespace selvik
