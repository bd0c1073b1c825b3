#pragma once

#include "core/master/event_records.h"
#include "platform/ui/widgets/recycling_list.h"
#include "shell/main/base_page.h"
#include "shell/main/tab_buttons_controller.h"
#include "shell/tickets/event_texts.h"

namespace selvik {

/// One row: an event or a welcome live. It keeps the view type that it was loaded with, whichever tab has been chosen
/// since.
struct TicketPageData {
    std::shared_ptr<selvik::LiveEvent> LiveEvent;
    TicketViewType viewType;
    RecordPtr<WelcomeLiveOutgame> WelcomeLive;
};

/// The list of the events on sale, or of the user's own tickets with the welcome lives: those not yet watched come
/// first and those already watched last.
class TicketPage final : public BasePage {
public:
    using ViewType = TicketViewType;

    void Initialize();
    /// Appends rows, and scrolls to the first that the user has not seen.
    void UpdateLiveEvents(const std::vector<std::shared_ptr<LiveEvent>>& events, ViewType viewType);
    void UpdateWelcomeLives(const RecordList<WelcomeLiveOutgame>& notShown,
                            const RecordList<WelcomeLiveOutgame>& shown);
    void ClearTickets();

    Observable<int> OnTabChanged() const { return tabButtonsController->OnTabButtonClicked(); }
    /// The list has rows, and has been scrolled to its bottom.
    Observable<> OnScrollEnd() const;

private:
    void FillRow(int index);

    Ref<TabButtonsController> tabButtonsController;
    Ref<RecyclingList> ticketsScroller;
    Ref<SceneObject> noTicket;
    std::shared_ptr<Template> ticketTemplate;
    std::vector<TicketPageData> pageDatas;

    SELVIK_FIELDS(TicketPage, Component, tabButtonsController, ticketsScroller, noTicket, ticketTemplate)
};

}  // namespace selvik
