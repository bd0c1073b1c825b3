#pragma once

#include "core/scenes/param.h"
#include "platform/scene/component.h"

namespace selvik {

/// What a page wants of the frame around it.
struct PageInfo {
    std::string Title;
    bool IsNavigationBarEnabled = false;
    bool IsHeaderEnabled = false;
    bool IsFooterEnabled = false;
};

/// The view of a page of the main scene.
class BasePage : public Component {
public:
    /// The subclass that a presenter knows its template to carry.
    template <std::derived_from<BasePage> View>
    View& As() {
        return dynamic_cast<View&>(*this);
    }

private:
    friend class TabPageManager;

    std::shared_ptr<class BasePagePresenter> presenter;
};

/// Drives one page. It is made when the page is asked for, and lives until its view is destroyed.
class BasePagePresenter : public Tracked {
public:
    /// The built-in template, whose root carries the view.
    virtual std::string ViewPath() const = 0;
    virtual PageInfo Info() const = 0;

    /// Runs before there is a view. False cancels the change.
    virtual Task<bool> BeforeInit(IParam) { co_return true; }
    /// Runs before the view is shown, and for the first page while input is still off.
    virtual Routine Init(Ref<BasePage>, IParam) { co_return; }
    virtual Routine AfterInit(Ref<BasePage>, IParam) { co_await NextFrame(); }
};

}  // namespace selvik
