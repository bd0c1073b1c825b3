#pragma once

#include "core/popups/base_popup.h"
#include "core/popups/common_popup_presenter.h"
#include "core/singletons/singleton_component.h"
#include "core/tasks/step_task.h"

namespace selvik {

/// The stack of open popups, with everything behind the front one dimmed. It outlives scene changes.
///
/// A new popup joins the stack in a later frame, and a closing one leaves it at once. So a handler that asks for a
/// popup and then calls `DestroyPopup` closes the popup that it belongs to, not the new one.
class PopupDirector final : public SingletonComponent<PopupDirector> {
public:
    /// Ends once the popup has opened, with the result of the presenter's `Init`, or with false when `BeforeInit`
    /// declines. It ends with the error of either, and then leaves no popup behind.
    template <std::derived_from<BasePopupPresenter> T>
    StepTask<bool> CreatePopup(IParam param = {}) {
        return Create(std::make_shared<T>(), std::move(param));
    }
    /// `CreatePopup({.Body = "...", .ButtonLabel1 = "OK"})`
    StepTask<bool> CreatePopup(CommonPopupPresenter::Param param);
    /// Ends when the popup has gone or is switched off. A popup that opened over it while it was opening does not
    /// count; one that declined leaves the wait to whichever is then in front.
    template <std::derived_from<BasePopupPresenter> T>
    RoutineHandle CreatePopupAndWaitClose(IParam param = {}) {
        auto presenter = std::make_shared<T>();
        auto creation = Create(presenter, std::move(param));
        return StartRoutine(WaitClose(std::move(presenter), std::move(creation)));
    }
    /// The others go without animation, after the creation.
    template <std::derived_from<BasePopupPresenter> T>
    RoutineHandle CreatePopupAndDestroyOtherPopup(IParam param = {}) {
        return StartRoutine(DestroyOthers(CreatePopup<T>(std::move(param))));
    }

    /// Closes the front popup.
    void DestroyPopup() { DestroyPopupStep(); }
    /// Closes the oldest popup whose view is exactly a `View`.
    template <std::derived_from<BasePopup> View>
    void DestroyPopup() {
        if (auto* popup = FindOpen(typeid(View))) DestroyPopupStep(popup);
    }
    /// Closes that popup or the front one, and can be awaited. One that is already closing is left alone.
    RoutineHandle DestroyPopupStep(BasePopup* popup = nullptr);
    /// Without animation.
    void DestroyAllPopup();

    bool IsShowPopup() const { return Front() != nullptr; }

private:
    StepTask<bool> Create(std::shared_ptr<BasePopupPresenter> presenter, IParam param);
    Task<bool> Show(std::shared_ptr<BasePopupPresenter> presenter, IParam param);
    BasePopup& AddView(std::shared_ptr<BasePopupPresenter> presenter);
    Routine WaitClose(std::shared_ptr<BasePopupPresenter> presenter, StepTask<bool> creation);
    Routine DestroyOthers(StepTask<bool> creation);
    Routine Close(Ref<BasePopup> popup);
    void DestroyAllBut(const BasePopup* kept);
    void UpdatePopupBlock(bool show);
    BasePopup* Front() const;
    BasePopup* FindOpen(const std::type_info& view) const;

    /// Oldest first.
    std::vector<Ref<BasePopup>> popupObjects;
    Ref<SceneObject> popupRoot;
    Ref<SceneObject> popupBlocker;
    Curve popupOpenAnimationCurve;

    SELVIK_FIELDS(PopupDirector, Component, popupRoot, popupBlocker, popupOpenAnimationCurve)
};

// As actions for buttons.
inline void CloseFrontPopup() { PopupDirector::Instance().DestroyPopup(); }
inline void CloseAllPopups() { PopupDirector::Instance().DestroyAllPopup(); }

}  // namespace selvik
