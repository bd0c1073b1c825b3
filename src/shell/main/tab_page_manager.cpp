/*
 * Keeps one tab's pages as a stack and swaps them without showing a half-filled one. A new page is
 * built and filled off screen, then moved into place while the old one is hidden or destroyed, and
 * the frame is told last. Since filling can take several frames, a flag turns away a second change
 * until the first has ended.
 */
#include "shell/main/tab_page_manager.h"

#include "core/util/resources_util.h"
#include "core/util/scene_object_util.h"
#include "shell/tickets/ticket_page_presenter.h"

namespace selvik {
namespace {

/// Where a page waits, laid out but unseen, until its presenter has filled it.
constexpr Vec3 OFF_SCREEN{100000, 0, 0};

bool IsOfSameClass(const BasePagePresenter& a, const BasePagePresenter& b) { return typeid(a) == typeid(b); }

Routine AfterInit(std::shared_ptr<BasePagePresenter> presenter, Ref<BasePage> page, IParam param) {
    co_await presenter->AfterInit(page, param);
}

}  // namespace

Task<RoutineHandle> TabPageManager::ChangePage(std::shared_ptr<BasePagePresenter> presenter, IParam param,
                                               bool forceUpdate) {
    const Ref<BasePage> current = pages.empty() ? nullptr : pages.back();
    const bool replacesItself = current && IsOfSameClass(*current->presenter, *presenter);
    if (isChanging || (replacesItself && !forceUpdate)) co_return {};

    isChanging = true;
    Ref<BasePage> page;
    try {
        page = co_await PreparePage(presenter, param);
    } catch (...) {
        // Without this reset, one failed page would block every later change of this tab.
        isChanging = false;
        throw;
    }
    isChanging = false;
    // The presenter has declined in `BeforeInit`; the stack and the shown page stay as they were.
    if (!page) co_return {};

    page->GetTransform().SetLocalPosition(Vec3(0));
    if (current) current->Owner().SetActive(false);
    // With a list and a detail page on the stack, a forced new detail page leaves two pages,
    // whereas a page of another class makes three and the old top is only hidden.
    if (current && replacesItself) {
        std::erase(pages, current);
        current->Owner().Destroy();
    }
    pages.push_back(page);
    onUpdatePage();
    // Started but not awaited, so the caller gets the handle while `AfterInit` may still be
    // running.
    co_return Routines::Start(AfterInit(presenter, page, param));
}

Task<Ref<BasePage>> TabPageManager::PreparePage(std::shared_ptr<BasePagePresenter> presenter, IParam param) {
    if (!co_await presenter->BeforeInit(param)) co_return nullptr;
    const auto path = presenter->ViewPath();
    const Ref object = SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate(path),
                                                    {.parent = &Owner(), .position = OFF_SCREEN});
    object->SetName(path);
    const Ref page = object->GetComponent<BasePage>();
    try {
        page->presenter = presenter;
        co_await presenter->Init(page, param);
    } catch (...) {
        // The object may have been destroyed while `Init` was waiting, hence the test. Otherwise
        // the unfinished page would be left behind off screen.
        if (object) object->Destroy();
        throw;
    }
    // Before the pages swap, so that the new one and its frame appear together.
    co_await AssetStore::ReleaseUnusedAssets();
    co_return page;
}

void TabPageManager::BackPage() {
    if (pages.empty()) return;
    pages.back()->Owner().Destroy();
    // The page beneath was only hidden, so the update below shows it again with its state intact.
    pages.pop_back();
    onUpdatePage();
}

void TabPageManager::SetActive(bool isActive) {
    Owner().SetActive(isActive);
    if (isActive) onUpdatePage();
}

void TabPageManager::OnPurchasedTicket() {
    // Searches from the bottom and stops at the first ticket page, even when other pages cover it.
    for (const auto& page : pages)
        if (auto* list = dynamic_cast<TicketPagePresenter*>(page->presenter.get())) return list->OnPurchasedTicket();
}

void TabPageManager::onUpdatePage() {
    if (pages.empty()) return;
    // A change that ends after the user has left this tab must not redraw the frame.
    if (Owner().IsActiveSelf()) onPageChanged.Emit(pages.back()->presenter->Info());
    pages.back()->Owner().SetActive(true);
}

}  // namespace selvik
