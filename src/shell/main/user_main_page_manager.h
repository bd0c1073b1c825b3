#pragma once

#include "shell/main/bars.h"
#include "shell/main/header_controller.h"
#include "shell/main/tab_page_manager.h"

namespace selvik {

/// The frame of the main scene and its three tabs, each of which remembers where the user left it.
class UserMainPageManager final : public Component {
public:
    enum class MainTabKind : std::uint8_t { TICKET, PROFILE, SETTING, NONE = 255 };

    /// That of the current main scene.
    static inline Ref<UserMainPageManager> Instance;

    /// Ends once the ticket list is up, with the handle of what that page goes on to show.
    Task<RoutineHandle> Init();

    /// On the current tab; see `TabPageManager::ChangePage`. The handle ends after the page's `AfterInit`.
    template <std::derived_from<BasePagePresenter> T>
    RoutineHandle ChangePage(IParam param = {}, bool forceUpdate = false) {
        return StartRoutine(ChangePageStep(std::make_shared<T>(), std::move(param), forceUpdate));
    }
    void BackPage() { currentTabPageManager->BackPage(); }
    void OnPurchasedTicket() { currentTabPageManager->OnPurchasedTicket(); }

    void OnClickTicketTab();
    /// The profile and setting tabs open their root page the first time they are shown.
    void OnClickProfileTab();
    void OnClickSettingTab();

private:
    void OnCreate() override { Instance = this; }
    void OnPause(bool isPaused) override;

    Routine ChangePageStep(std::shared_ptr<BasePagePresenter> presenter, IParam param, bool forceUpdate);
    void changeTab(MainTabKind kind);
    void updateCommonUI(const PageInfo& page);

    /// In the order of `MainTabKind`.
    std::vector<Ref<TabPageManager>> tabPageManagerList;
    Ref<HeaderController> headerController;
    Ref<FooterController> footerController;
    Ref<NavigationBar> navigationBar;
    MainTabKind currentTabKind = MainTabKind::NONE;
    Ref<TabPageManager> currentTabPageManager;
    bool isInitialized = false;

    SELVIK_FIELDS(UserMainPageManager, Component, tabPageManagerList, headerController, footerController, navigationBar)
};

}  // namespace selvik
