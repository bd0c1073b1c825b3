#pragma once

#include "shell/tickets/event_texts.h"
#include "shell/tickets/ticket_item.h"

namespace selvik {

/// Fills a card with an event, and lets its status and button follow the clock. The card owns it.
class BaseLiveEventTicketItemController : public Tracked {
protected:
    static constexpr double REFRESH_SECONDS = 0.5;

    BaseLiveEventTicketItemController(TicketItem& item, std::shared_ptr<LiveEvent> event, TicketViewType viewType,
                                      std::string beforeSaleText);

    TicketItem& ticketItem;
    const std::shared_ptr<LiveEvent> liveEvent;
    const TicketViewType viewType;

private:
    void updateStatus();

    const std::string BeforeSaleText;
};

/// For a row of the list, each of whose buttons opens the detail page.
class LiveEventTicketItemController final : public BaseLiveEventTicketItemController {
public:
    LiveEventTicketItemController(TicketItem& item, std::shared_ptr<LiveEvent> event, TicketViewType viewType);

private:
    void OpenDetail();
    void updateRemainTime();
    void updatePreDownloadStatus();

    PreDownloadStatusCheckUseCase useCase{std::make_shared<PreDownloadRepository>()};
    TicketDownloadAssetsStatus assetsStatus = TicketDownloadAssetsStatus::None;
    Subscription check;
};

}  // namespace selvik
