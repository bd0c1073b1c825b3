/*
 * Joins the tabs with the shared header, footer and navigation bar. Footer taps select a tab,
 * whose manager holds its own stack, and every page info a tab emits redraws the frame. `Init`
 * must run first, as it makes these connections and opens the ticket page.
 */
#include "shell/main/user_main_page_manager.h"

#include "service/coins/reload_point_balance.h"
#include "shell/profile/profile_page.h"
#include "shell/settings/setting_page.h"
#include "shell/tickets/ticket_page_presenter.h"

namespace selvik {

Task<RoutineHandle> UserMainPageManager::Init() {
    headerController->Init();
    footerController->Init();
    // Subscribed before the first page is opened, as its info would otherwise reach nobody and the
    // frame would stay unset.
    for (const auto& tab : tabPageManagerList)
        tab->OnPageChanged().Subscribe([this](const PageInfo& page) { updateCommonUI(page); }).AddTo(*this);
    navigationBar->OnClickBackButtonObservable().Subscribe([this] { BackPage(); }).AddTo(*this);

    changeTab(MainTabKind::TICKET);
    auto firstPage = co_await currentTabPageManager->ChangePage(std::make_shared<TicketPagePresenter>(), {}, false);
    isInitialized = true;
    co_return firstPage;
}

void UserMainPageManager::OnClickTicketTab() {
    // Read before `changeTab` overwrites the kind. A tap on the ticket tab while it is shown asks
    // for a fresh ticket page; coming from another tab leaves its stack alone.
    const bool wasShown = currentTabKind == MainTabKind::TICKET;
    changeTab(MainTabKind::TICKET);
    if (wasShown) ChangePage<TicketPagePresenter>({}, true);
}

void UserMainPageManager::OnClickProfileTab() {
    changeTab(MainTabKind::PROFILE);
    // The first visit creates the page; later ones find the stack as the user left it.
    if (currentTabPageManager->IsPageStackEmpty()) ChangePage<ProfilePagePresenter>({}, false);
}

void UserMainPageManager::OnClickSettingTab() {
    changeTab(MainTabKind::SETTING);
    if (currentTabPageManager->IsPageStackEmpty()) ChangePage<SettingPagePresenter>({}, false);
}

void UserMainPageManager::OnPause(bool isPaused) {
    // A resume before the first page is up does not reload the balance.
    if (!isPaused && isInitialized) ReloadPointBalanceQuietly().AddTo(*this);
}

Routine UserMainPageManager::ChangePageStep(std::shared_ptr<BasePagePresenter> presenter, IParam param,
                                            bool forceUpdate) {
    const auto afterInit =
        co_await currentTabPageManager->ChangePage(std::move(presenter), std::move(param), forceUpdate);
    co_await afterInit;
}

void UserMainPageManager::changeTab(MainTabKind kind) {
    if (kind == currentTabKind) return;
    // Switched off first, so that a page change still running in the old tab no longer redraws the
    // frame when it ends.
    if (currentTabPageManager) currentTabPageManager->SetActive(false);
    currentTabKind = kind;
    // The list must follow the order of the enum, and `at` throws when it is too short. The new
    // manager has to be set before it is activated, because activation emits its top page and
    // `updateCommonUI` then asks this manager whether that is the root.
    currentTabPageManager = tabPageManagerList.at(static_cast<std::size_t>(kind));
    currentTabPageManager->SetActive(true);
}

void UserMainPageManager::updateCommonUI(const PageInfo& page) {
    navigationBar->SetShown(page.IsNavigationBarEnabled);
    if (page.IsNavigationBarEnabled) {
        navigationBar->SetTitle(page.Title);
        // Hidden with one page on the stack and shown from two on, so the button cannot empty a
        // tab.
        navigationBar->SetBackButtonEnabled(!currentTabPageManager->IsRootPage());
    }
    headerController->SetShown(page.IsHeaderEnabled);
    footerController->SetShown(page.IsFooterEnabled);
    headerController->ChangeAnnounceBadgeStateIfNeed();
}

}  // namespace selvik
