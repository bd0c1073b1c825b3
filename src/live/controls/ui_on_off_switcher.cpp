/*
 * Fades the flat interface out on one tap and back in on the next. OnStart passes the trigger's
 * clicks to the tap handler, which drops a tap while tapping is barred, at the end of a drag or
 * during a fade. The listed objects go off after the fade-out and come on before the fade-in, so
 * they stay visible through both.
 */
#include "live/controls/ui_on_off_switcher.h"

#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"

namespace selvik {

void UIOnOffSwitcher::Init() {
    if (rootCanvasGroup) rootCanvasGroup->SetAlpha(1);
}

// Leaves the alpha and the shown state alone, and a later tap does not switch the group's object
// on again.
void UIOnOffSwitcher::HideUiImmediately() {
    if (rootCanvasGroup) rootCanvasGroup->Owner().SetActive(false);
}

void UIOnOffSwitcher::OnStart() {
    if (!observableEventTrigger) return;
    observableEventTrigger->Clicks().Subscribe([this](const PointerEvent& event) { tapped(event); }).AddTo(*this);
}

void UIOnOffSwitcher::tapped(const PointerEvent& event) {
    if (!CanChangeUiVisibilityByTap) return;
    // The tap that puts the keyboard away is meant for the keyboard, not for the interface.
    if (VisibleKeyboard) {
        VisibleKeyboard = false;
        return;
    }
    if (event.isDragging || !currentTween.IsDone() || !rootCanvasGroup) return;

    if (isShowing) {
        currentTween =
            Tweens::Alpha(*rootCanvasGroup, 0, FADE_DURATION).OnComplete([objects = inactiveObjectsWhenInvisible] {
                for (const auto& object : objects)
                    if (object) object->SetActive(false);
            });
    } else {
        for (const auto& object : inactiveObjectsWhenInvisible)
            if (object) object->SetActive(true);
        currentTween = Tweens::Alpha(*rootCanvasGroup, 1, FADE_DURATION);
    }
    isShowing = !isShowing;
}

}  // namespace selvik
