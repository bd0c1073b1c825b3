/*
 * Keeps the tint of the object's `UiGroup` in step with whether the control is held or
 * interactable, either at once or as a fade.
 */
#include "platform/ui/widgets/control.h"

#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/group.h"

namespace selvik {

void Control::SetInteractable(bool value) {
    if (std::exchange(interactable, value) != value) ShowState();
}

void Control::OnPress(const PointerEvent&) {
    isHeld = true;
    ShowState();
}

void Control::OnRelease(const PointerEvent&) {
    // Slowly enough that the shortest tap is seen.
    constexpr float RELEASE_SECONDS = 0.15f;
    // Disabling clears the flag, so a release that comes afterwards starts no fade.
    if (std::exchange(isHeld, false)) ShowState(RELEASE_SECONDS);
}

void Control::ShowState(float fadeSeconds) {
    const Color tint = !interactable ? disabledTint : isHeld ? pressedTint : Color::White();
    auto& group = Owner().GetOrAddComponent<UiGroup>();
    // A fade still running would overwrite the new tint.
    fade.Kill();
    if (fadeSeconds == 0) return group.SetTint(tint);
    fade = Tweens::Property(group, &UiGroup::Tint, &UiGroup::SetTint, tint, fadeSeconds);
}

}  // namespace selvik
