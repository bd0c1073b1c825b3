#include "shell/settings/coin_history_page.h"

#include "core/loading/while_loading.h"
#include "platform/tasks/waits.h"
#include "service/errors/common_error_controller.h"

namespace selvik {

void CoinHistoryListItem::SetData(CellViewData<api::SelvikPointHistory>& data) {
    const auto& item = data.CellData;
    dateText->SetText(item.Date.value_or(""));
    descriptionText->SetText(item.Title.value_or(""));
    valueText->SetText(item.Quantity ? std::to_string(*item.Quantity) : "");
    root->LayOutNow();
    data.CellSize = root->Size().y;
}

void CoinHistoryPage::Initialize() {
    cellDatas.clear();
    list->SetFiller([this](int index) { FillRow(index); });
    list->Scrolls().Subscribe([this](float position) { OnScrolled(position); }).AddTo(*this);
}

void CoinHistoryPage::UpdateHistoryList(const std::vector<api::SelvikPointHistory>& items) {
    previousLastIndex = list->LastVisibleIndex();
    list->Reload(0);
    list->SetOffset(0);
    cellDatas.clear();
    for (const auto& item : items) cellDatas.push_back({.CellData = item});

    if (cellDatas.empty()) {
        defaultText->SetActive(true);
        coverImage->SetActive(false);
        return;
    }
    defaultText->SetActive(false);
    list->Reload(static_cast<int>(cellDatas.size()));
    // The row that was last in view stays at the bottom edge, so the new rows come in below it.
    list->JumpToRow(std::max(previousLastIndex, 0), 1);
    if (coverImage->IsActiveSelf() && !isCoverHiding) {
        isCoverHiding = true;
        StartRoutine(HideCover());
    }
    isLoadingNewCell = false;
}

void CoinHistoryPage::FillRow(int index) {
    list->TakeRow<CoinHistoryListItem>(coinHistoryItemTemplate).SetData(cellDatas.at(index));
}

void CoinHistoryPage::OnScrolled(float position) {
    if (position < 1) waitsForScrollBack = false;
    if (position < 1 || isLoadingNewCell || waitsForScrollBack) return;
    isLoadingNewCell = true;
    onScrolledLastCell.Emit();
}

Routine CoinHistoryPage::HideCover() {
    co_await Seconds(COVER_HIDE_SECONDS);
    coverImage->SetActive(false);
}

Routine CoinHistoryPagePresenter::Init(Ref<BasePage> page, IParam param) {
    view = page->As<CoinHistoryPage>();
    view->Initialize();
    GetCoinHistory();
    view->OnScrolledLastCell().Subscribe([this] { GetCoinHistory(); }).AddTo(view);
    co_await BasePagePresenter::Init(page, param);
}

void CoinHistoryPagePresenter::GetCoinHistory() {
    // A page without a token was the last.
    if (!historyList.empty() && nextPageToken.empty()) return;
    const Ref page = view;
    const auto onError = [page](const std::exception_ptr& error) {
        if (page) page->WaitForScrollBack();
        CommonErrorController::StartErrorHandle(error);
    };
    // A failed page must not end paging: the next scroll to the end asks for it again.
    WhileLoading(getCoinHistorys.Execute(nextPageToken))
        .Finally([page] {
            if (page) page->EndLoadingNewCell();
        })
        .Subscribe([this](const SelvikPointHistoryList& reply) { updateCoinHistoryList(reply); }, onError)
        .AddTo(view);
}

void CoinHistoryPagePresenter::updateCoinHistoryList(const SelvikPointHistoryList& page) {
    nextPageToken = page.GetNextPageToken();
    historyList.insert(historyList.end(), page.GetList().begin(), page.GetList().end());
    view->UpdateHistoryList(historyList);
}

}  // namespace selvik
