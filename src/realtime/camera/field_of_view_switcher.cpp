/*
 * Switches the camera between the experiencer's field of view and the one noted by Initialize,
 * which must come first: without a camera both switches do nothing. Calling Initialize again while
 * narrowed would note the narrow angle as the normal one.
 */
#include "realtime/camera/field_of_view_switcher.h"

#include "platform/scene/scene_object.h"

namespace selvik {

void FieldOfViewSwitcher::Initialize() {
    target = Owner().GetComponent<Camera>();
    if (target) originalFieldOfView = target->fieldOfView;
}

void FieldOfViewSwitcher::SwitchExperiencer() {
    if (target) target->fieldOfView = experiencerFieldOfView;
}

void FieldOfViewSwitcher::SwitchNormal() {
    if (target) target->fieldOfView = originalFieldOfView;
}

}  // namespace selvik
