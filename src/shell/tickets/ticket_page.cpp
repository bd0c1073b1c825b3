#include "shell/tickets/ticket_page.h"

#include "core/app/application_manager.h"
#include "shell/tickets/ticket_item_controller.h"

namespace selvik {
namespace {

void ReleaseUnusedAssets() { ApplicationManager::Instance().StartRoutine(AssetStore::ReleaseUnusedAssets()); }

}  // namespace

void TicketPage::Initialize() {
    ticketsScroller->SetFiller([this](int index) { FillRow(index); });
}

void TicketPage::UpdateLiveEvents(const std::vector<std::shared_ptr<LiveEvent>>& events, ViewType viewType) {
    ReleaseUnusedAssets();
    const int firstUnseen = pageDatas.empty() ? 0 : ticketsScroller->LastVisibleIndex() + 1;
    for (const auto& event : events) pageDatas.push_back({event, viewType});
    ticketsScroller->SetCount(static_cast<int>(pageDatas.size()));
    if (firstUnseen < std::ssize(pageDatas)) ticketsScroller->JumpToRow(firstUnseen);
    noTicket->SetActive(pageDatas.empty());
}

void TicketPage::ClearTickets() {
    ReleaseUnusedAssets();
    pageDatas.clear();
    ticketsScroller->Reload(0);
}

Observable<> TicketPage::OnScrollEnd() const {
    const auto isAtEnd = [this] { return ticketsScroller->LastVisibleIndex() >= 0 && ticketsScroller->IsAtEnd(); };
    return ticketsScroller->Scrolls().Filter(isAtEnd).AsUnit();
}

void TicketPage::FillRow(int index) {
    const auto& row = pageDatas.at(index);
    auto& item = ticketsScroller->TakeRow<TicketItem>(ticketTemplate);
    item.ChangeController(std::make_unique<LiveEventTicketItemController>(item, row.LiveEvent, row.viewType));
}

}  // namespace selvik
