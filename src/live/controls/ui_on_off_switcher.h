#pragma once

#include <vector>

#include "platform/streams/subject.h"
#include "platform/tween/tween.h"
#include "platform/ui/group.h"
#include "platform/ui/pointer.h"

namespace selvik {

/// Tells of the clicks on its object, with the pointer's event, so that a listener can tell a tap from the end of a
/// drag.
class ObservablePointerTrigger : public Component, public IPressHandler {
public:
    Observable<PointerEvent> Clicks() const { return clicks; }

    void OnClick(const PointerEvent& event) override { clicks.Emit(event); }

private:
    Subject<PointerEvent> clicks;
};

/// Hides or shows the flat interface on a tap.
class UIOnOffSwitcher : public Component {
public:
    static constexpr float FADE_DURATION = 0.3f;

    void Init();
    void HideUiImmediately();
    bool IsShowing() const { return isShowing; }

    bool CanChangeUiVisibilityByTap = true;
    /// While the touch keyboard of the comment bar is up.
    bool VisibleKeyboard = false;

private:
    void OnStart() override;
    void tapped(const PointerEvent& event);

    Ref<UiGroup> rootCanvasGroup;
    Ref<ObservablePointerTrigger> observableEventTrigger;
    /// Switched off while the interface is hidden, so that nothing in it takes a touch.
    std::vector<Ref<SceneObject>> inactiveObjectsWhenInvisible;
    bool isShowing = true;
    Tween currentTween;

    SELVIK_FIELDS(UIOnOffSwitcher, Component, rootCanvasGroup, observableEventTrigger, inactiveObjectsWhenInvisible)
};

}  // namespace selvik
