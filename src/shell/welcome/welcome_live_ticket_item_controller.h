#pragma once

#include "core/master/event_records.h"
#include "shell/tickets/ticket_item.h"

namespace selvik {

/// Shows a welcome live as a row of the own tickets: a free live without end, always open. The row owns it; handing
/// the row to another controller ends this one with everything that it started.
class WelcomeLiveTicketItemController final : public Tracked {
public:
    WelcomeLiveTicketItemController(selvik::TicketItem& item, RecordPtr<WelcomeLiveOutgame> welcomeLive);

    selvik::TicketItem& TicketItem() const { return ticketItem; }

private:
    selvik::TicketItem& ticketItem;
    const RecordPtr<WelcomeLiveOutgame> welcomeLive;
};

}  // namespace selvik
