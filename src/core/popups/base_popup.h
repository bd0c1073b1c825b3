#pragma once

#include "core/scenes/param.h"
#include "platform/math/curve.h"
#include "platform/ui/group.h"

namespace selvik {

class BasePopup;

/// Drives one popup. It is made when the popup is asked for, and lives until its view is destroyed and `Init` has
/// ended.
class BasePopupPresenter : public Tracked {
public:
    /// The built-in template, whose root carries the view.
    virtual std::string TemplatePath() const = 0;
    /// Runs before there is a view. False means that the popup is not shown.
    virtual Task<bool> BeforeInit(IParam) { co_return true; }
    /// Runs while the view opens, and gives the result of the creation. The view may be closed while it waits.
    virtual Task<bool> Init(Ref<BasePopup>, IParam) { co_return true; }
};

/// The view of a popup. It is invisible until it opens. An override of `OnCreate` calls the base first.
class BasePopup : public Component {
public:
    static constexpr float ANIM_DURATION = 0.2f;

    /// The subclass that a presenter knows its template to carry.
    template <std::derived_from<BasePopup> View>
    View& As() {
        return dynamic_cast<View&>(*this);
    }

    Routine PlayOpenAnim(Curve curve);
    /// From its start the view swallows taps.
    Routine PlayCloseAnim();

protected:
    void OnCreate() override;

private:
    friend class PopupDirector;

    /// By default the one on its own object, which is added when there is none.
    Ref<UiGroup> canvasGroup;
    bool isDisableAnimation = false;
    std::shared_ptr<BasePopupPresenter> presenter;

    SELVIK_FIELDS(BasePopup, Component, canvasGroup, isDisableAnimation)
};

}  // namespace selvik
