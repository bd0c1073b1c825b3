#pragma once

#include "platform/streams/subject.h"
#include "shell/main/base_page.h"

namespace selvik {

/// One tab's stack of pages, of which the top one is shown.
class TabPageManager final : public Component {
public:
    /// Puts a new page on top. When one of that class is on top already, `forceUpdate` replaces it, and otherwise
    /// nothing happens; nor does it during another change. Ends once the page is up, with the handle of its
    /// `AfterInit`. Run it on something that stays active when the user leaves this tab.
    Task<RoutineHandle> ChangePage(std::shared_ptr<BasePagePresenter> presenter, IParam param, bool forceUpdate);
    void BackPage();
    /// Becoming active also tells of the top page again.
    void SetActive(bool isActive);
    void OnPurchasedTicket();

    /// The top page, after every change.
    Observable<PageInfo> OnPageChanged() const { return onPageChanged; }
    bool IsPageStackEmpty() const { return pages.empty(); }
    bool IsRootPage() const { return pages.size() < 2; }

private:
    Task<Ref<BasePage>> PreparePage(std::shared_ptr<BasePagePresenter> presenter, IParam param);
    void onUpdatePage();

    /// The bottom one first.
    std::vector<Ref<BasePage>> pages;
    Subject<PageInfo> onPageChanged;
    bool isChanging = false;
};

}  // namespace selvik
