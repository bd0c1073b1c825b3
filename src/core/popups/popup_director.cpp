/*
 * Opens popups as awaited tasks, keeps the open ones in `popupObjects` and holds a dimming blocker
 * directly behind the front one. `CreatePopup` leads through `Create` to `Show`, which builds the
 * view with `AddView` and runs the presenter's `Init`. Closing goes through `DestroyPopupStep` to
 * `Close`, or through `DestroyAllBut` without animation. The blocker is derived from the list, so
 * `UpdatePopupBlock` has to follow a change of the list.
 */
#include "core/popups/popup_director.h"

#include <fmt/format.h>

#include "core/log/live_debug.h"
#include "core/util/resources_util.h"
#include "core/util/scene_object_util.h"
#include "platform/base/log.h"
#include "platform/ui/image.h"

namespace selvik {
namespace {

constexpr float BLOCKER_ALPHA = 0.8f;

}  // namespace

StepTask<bool> PopupDirector::CreatePopup(CommonPopupPresenter::Param param) {
    return CreatePopup<CommonPopupPresenter>(std::move(param));
}

StepTask<bool> PopupDirector::Create(std::shared_ptr<BasePopupPresenter> presenter, IParam param) {
    return RunStepTask(*this, Show(std::move(presenter), std::move(param)));
}

Task<bool> PopupDirector::Show(std::shared_ptr<BasePopupPresenter> presenter, IParam param) {
    // Switched on before the first wait. With no popup open yet the blocker is active but fully
    // transparent.
    UpdatePopupBlock(true);
    Ref<BasePopup> view;
    try {
        if (!co_await presenter->BeforeInit(param)) {
            UpdatePopupBlock(false);
            co_return false;
        }
        co_await AssetStore::ReleaseUnusedAssets();
        view = AddView(presenter);
        // Started here but awaited only at the end, so that `Init` and the opening animation
        // overlap. `Init` may already have closed the popup, which is why the list is checked
        // before the animation.
        const auto init = RunStepTask(*this, presenter->Init(view, param));
        // On the view, so that the wait ends quietly when the view is destroyed.
        if (std::ranges::count(popupObjects, view))
            co_await view->StartRoutine(view->PlayOpenAnim(popupOpenAnimationCurve));
        co_return co_await init;
    } catch (...) {
        // Most callers never read the result, and the user could not leave a popup whose buttons were not wired.
        LiveDebug::LogError(presenter->TemplatePath() + ": " + ErrorText(std::current_exception()));
        // With a view, closing it also brings the blocker up to date. Without one, the blocker
        // stays only if an earlier popup is open.
        if (view) {
            DestroyPopupStep(view.Get());
        } else {
            UpdatePopupBlock(IsShowPopup());
        }
        throw;
    }
}

BasePopup& PopupDirector::AddView(std::shared_ptr<BasePopupPresenter> presenter) {
    const auto path = presenter->TemplatePath();
    const auto original = ResourcesUtil::RequireTemplate(path);
    if (!original->Root().GetComponent<BasePopup>())
        throw AssetError(fmt::format("the template \"{}\" has no popup view on its root", path));

    auto& view = *SceneObjectUtil::Instantiate(*original, {.parent = popupRoot.Get()}).GetComponent<BasePopup>();
    view.presenter = std::move(presenter);
    popupObjects.emplace_back(view);
    // Repeated now that the new view is in the list, so that the blocker darkens and moves behind
    // it.
    UpdatePopupBlock(true);
    return view;
}

Routine PopupDirector::WaitClose(std::shared_ptr<BasePopupPresenter> presenter, StepTask<bool> creation) {
    const bool isShown = co_await creation;
    // The front one may be another that was asked for while this one opened.
    const auto own =
        std::ranges::find_if(popupObjects, [&](const auto& popup) { return popup && popup->presenter == presenter; });
    // Three cases: its own popup is still listed and is waited for; it was shown but has left the
    // list, so the wait ends at once; or the creation gave false, and the front popup is taken.
    const Ref popup = own != popupObjects.end() ? own->Get() : isShown ? nullptr : Front();
    co_await Until([&] { return !popup || !popup->IsActiveAndEnabled(); });
}

Routine PopupDirector::DestroyOthers(StepTask<bool> creation) {
    co_await creation;
    // An error from the creation ends the routine before this, and the other popups stay.
    DestroyAllBut(Front());
}

// The front is picked at the call, not when the routine gets its turn. The routine runs on the
// director, so it outlasts the popup's destruction.
RoutineHandle PopupDirector::DestroyPopupStep(BasePopup* popup) { return StartRoutine(Close(popup ? popup : Front())); }

Routine PopupDirector::Close(Ref<BasePopup> popup) {
    if (!popup) {
        UpdatePopupBlock(false);
    } else if (std::erase(popupObjects, popup) > 0) {
        co_await popup->StartRoutine(popup->PlayCloseAnim());
        // The popup may have been destroyed during its animation.
        if (popup) popup->Owner().Destroy();
        UpdatePopupBlock(IsShowPopup());
    }
    co_await NextFrame();
}

void PopupDirector::DestroyAllPopup() {
    DestroyAllBut(nullptr);
    UpdatePopupBlock(false);
}

void PopupDirector::DestroyAllBut(const BasePopup* kept) {
    // The list is emptied before anything is destroyed; the kept popup is then put back as its
    // only entry.
    for (const auto& popup : std::exchange(popupObjects, {})) {
        if (!popup) continue;
        if (popup == kept) {
            popupObjects.push_back(popup);
        } else {
            popup->Owner().Destroy();
        }
    }
}

void PopupDirector::UpdatePopupBlock(bool show) {
    popupBlocker->SetActive(show);
    if (!show) return;
    const auto* front = Front();
    popupBlocker->GetComponent<Image>()->SetColor({0, 0, 0, front ? BLOCKER_ALPHA : 0});
    if (!front) return;
    // Not by counting the open popups, since closing ones are still among its siblings.
    const int place = front->Owner().SiblingIndex();
    // Taking the blocker out from below the popup moves the popup down by one. With the blocker at
    // 0 and the popup at 3 the target is 2; with the blocker at 4 and the popup at 2 it is 2,
    // which pushes the popup to 3.
    popupBlocker->SetSiblingIndex(popupBlocker->SiblingIndex() < place ? place - 1 : place);
}

// Searches from the newest and passes over entries whose view has been destroyed elsewhere.
BasePopup* PopupDirector::Front() const {
    const auto front =
        std::find_if(popupObjects.rbegin(), popupObjects.rend(), [](auto& popup) { return popup.Get(); });
    return front == popupObjects.rend() ? nullptr : front->Get();
}

BasePopup* PopupDirector::FindOpen(const std::type_info& view) const {
    for (const auto& popup : popupObjects)
        if (popup && popup->Type().info == view) return popup.Get();
    return nullptr;
}

}  // namespace selvik
