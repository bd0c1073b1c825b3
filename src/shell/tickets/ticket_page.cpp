#include "shell/tickets/ticket_page.h"

#include <algorithm>

#include "core/app/application_manager.h"
#include "shell/tickets/ticket_item_controller.h"
#include "shell/welcome/welcome_live_ticket_item_controller.h"

namespace selvik {
namespace {

void ReleaseUnusedAssets() { ApplicationManager::Instance().StartRoutine(AssetStore::ReleaseUnusedAssets()); }

/// Welcome lives not yet watched, events, welcome lives already watched.
int Group(const TicketPageData& row) {
    if (!row.WelcomeLive) return 1;
    return row.WelcomeLive->IsWatched ? 2 : 0;
}

}  // namespace

void TicketPage::Initialize() {
    ticketsScroller->SetFiller([this](int index) { FillRow(index); });
}

void TicketPage::UpdateLiveEvents(const std::vector<std::shared_ptr<LiveEvent>>& events, ViewType viewType) {
    ReleaseUnusedAssets();
    // Events go before the welcome lives already watched, which stay last.
    const auto at = std::ranges::find_if(pageDatas, [](const auto& row) { return Group(row) == 2; });
    const bool movesRows = at != pageDatas.end();
    const int firstAdded = static_cast<int>(at - pageDatas.begin());
    // The first page starts at the top, welcome lives and all; a later one where the user has read to, or at its own
    // first row when that comes earlier, in place of a watched welcome live that was in view.
    const bool hasEvents = std::ranges::any_of(pageDatas, [](const auto& row) { return row.LiveEvent != nullptr; });
    const int firstUnseen = hasEvents ? std::min(ticketsScroller->LastVisibleIndex() + 1, firstAdded) : 0;
    std::vector<TicketPageData> added;
    for (const auto& event : events) added.push_back({event, viewType, nullptr});
    pageDatas.insert(at, added.begin(), added.end());
    if (movesRows) {
        ticketsScroller->Reload(static_cast<int>(pageDatas.size()));
    } else {
        ticketsScroller->SetCount(static_cast<int>(pageDatas.size()));
    }
    if (firstUnseen < std::ssize(pageDatas)) ticketsScroller->JumpToRow(firstUnseen);
    noTicket->SetActive(pageDatas.empty());
}

void TicketPage::UpdateWelcomeLives(const RecordList<WelcomeLiveOutgame>& notShown,
                                    const RecordList<WelcomeLiveOutgame>& shown) {
    for (const auto& live : notShown) live->IsWatched = false;
    for (const auto& live : shown) live->IsWatched = true;
    for (const auto* lives : {&notShown, &shown})
        for (const auto& live : *lives) pageDatas.push_back({nullptr, ViewType::Owing, live});
    // A stable sort by group, which keeps the order within each.
    std::vector<TicketPageData> sorted;
    for (const int group : {0, 1, 2})
        for (const auto& row : pageDatas)
            if (Group(row) == group) sorted.push_back(row);
    pageDatas = std::move(sorted);
    ticketsScroller->Reload(static_cast<int>(pageDatas.size()));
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
    if (row.WelcomeLive) {
        item.ChangeController(std::make_unique<WelcomeLiveTicketItemController>(item, row.WelcomeLive));
    } else {
        item.ChangeController(std::make_unique<LiveEventTicketItemController>(item, row.LiveEvent, row.viewType));
    }
}

}  // namespace selvik
