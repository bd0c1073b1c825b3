/*
 * Adds the gaze raycaster, the gaze and click buttons, the gauge look and the panel fader to the
 * component registry.
 */
#include "live/registry.h"

#include "live/gaze/eye_raycaster.h"
#include "live/gaze/eye_select_button.h"
#include "live/gaze/vr_ui_gazing_activator.h"
#include "platform/scene/template.h"

namespace selvik {

void RegisterGaze() {
    ComponentRegistry::Add<EyeRaycaster, EyeSelectButtonWithGauge, DecideUIWithGauge, EyeSelectButton,
                           ButtonClickElement, VRUIGazingActivator>();
}

}  // namespace selvik
