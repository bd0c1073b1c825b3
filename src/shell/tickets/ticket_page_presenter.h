#pragma once

#include "shell/account/user_info_repository.h"
#include "shell/tickets/event_repository.h"
#include "shell/tickets/ticket_page.h"
#include "shell/welcome/welcome_live_repository.h"

namespace selvik {

/// Pages through the events or the tickets, and shows the offers that are open.
class TicketPagePresenter final : public BasePagePresenter {
public:
    enum class Tab { NotOwing, Owing };

    std::string ViewPath() const override { return "Page/TicketPage"; }
    PageInfo Info() const override { return {.IsHeaderEnabled = true, .IsFooterEnabled = true}; }
    Routine Init(Ref<BasePage> page, IParam param) override;
    /// Ends when the last offer has been closed, which takes input and so cannot be part of `Init`.
    Routine AfterInit(Ref<BasePage> page, IParam param) override;

    void UpdateTicketPage(int tabIndex);
    void OnPurchasedTicket() { showTickets(true); }

private:
    void showTickets(bool isFirstTime);
    RoutineHandle StartOffers();
    Routine ShowOffers();

    GetEventsUseCase getEventsUseCase{std::make_shared<EventRepository>()};
    GetTicketsUseCase getTicketsUseCase{std::make_shared<EventRepository>()};
    GetWelcomeLiveUseCase getWelcomeLiveUseCase{std::make_shared<WelcomeLiveRepository>()};
    GetLatestInfoUseCase getLatestInfoUseCase{std::make_shared<UserInfoRepository>()};
    Ref<TicketPage> view;
    Tab tab = Tab::NotOwing;
    std::string pageToken;
    Subscription loading;
    RoutineHandle offers;
};

}  // namespace selvik
