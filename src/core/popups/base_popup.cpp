/*
 * Opens and closes a popup's view by scaling its object while fading its group. Only the fade is
 * awaited, as both tweens last equally long.
 */
#include "core/popups/base_popup.h"

#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"

namespace selvik {

void BasePopup::OnCreate() {
    if (!canvasGroup) canvasGroup = Owner().GetOrAddComponent<UiGroup>();
    canvasGroup->SetAlpha(0);
}

Routine BasePopup::PlayOpenAnim(Curve curve) {
    if (isDisableAnimation) co_return canvasGroup->SetAlpha(1);
    GetTransform().SetLocalScale(Vec3(0));
    Tweens::Scale(Owner(), 1, ANIM_DURATION).WithEase(std::move(curve));
    co_await Tweens::Alpha(*canvasGroup, 1, ANIM_DURATION);
}

Routine BasePopup::PlayCloseAnim() {
    canvasGroup->SetInteractable(false);
    if (isDisableAnimation) co_return;
    // It may still be opening.
    Tween::KillAll(Owner());
    // The scaling runs on the object and the fade on the group, so each is stopped by itself; an
    // opening fade left running would work against the closing one.
    Tween::KillAll(*canvasGroup);
    Tweens::Scale(Owner(), 0, ANIM_DURATION);
    co_await Tweens::Alpha(*canvasGroup, 0, ANIM_DURATION);
}

}  // namespace selvik
