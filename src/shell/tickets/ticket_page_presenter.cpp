/*
 * Loads the chosen tab page by page into the view, and runs the offers one after another beside
 * it. `showTickets` does the loading for the start, a tab change, a purchase and the scroll end,
 * and `pageToken` carries the place from one page to the next. `loading` holds the one request
 * under way, `offers` the one run of popups.
 */
#include "shell/tickets/ticket_page_presenter.h"

#include "core/loading/while_loading.h"
#include "core/log/live_debug.h"
#include "core/popups/popup_director.h"
#include "platform/base/log.h"
#include "service/errors/common_error_controller.h"
#include "service/pricing/user_pricing_use_cases.h"
#include "service/wiring/implements_factory.h"
#include "shell/offers/user_pricing_popup.h"

namespace selvik {
namespace {

constexpr double NEXT_PAGE_INTERVAL = 5;

}  // namespace

Routine TicketPagePresenter::Init(Ref<BasePage> page, IParam) {
    view = page->As<TicketPage>();
    view->Initialize();
    showTickets(true);
    view->OnTabChanged().Subscribe([this](int index) { UpdateTicketPage(index); }).AddTo(view);
    // An empty token means that there is no further page. The filter stands before the throttle,
    // so a scroll end that it drops does not start the five seconds in which later ones are
    // ignored.
    view->OnScrollEnd()
        .Filter([this] { return !pageToken.empty() && loading.IsDisposed(); })
        .ThrottleFirst(NEXT_PAGE_INTERVAL)
        .Subscribe([this] { showTickets(false); })
        .AddTo(view);
    co_return;
}

Routine TicketPagePresenter::AfterInit(Ref<BasePage>, IParam) { co_await StartOffers(); }

void TicketPagePresenter::UpdateTicketPage(int tabIndex) {
    tab = tabIndex == 0 ? Tab::NotOwing : Tab::Owing;
    // Cleared at once, so that if the new tab's first page fails, the scroll end cannot go on with
    // the other tab's token.
    pageToken.clear();
    showTickets(true);
    if (tab == Tab::NotOwing) StartOffers();
}

void TicketPagePresenter::showTickets(bool isFirstTime) {
    const auto token = isFirstTime ? "" : pageToken;
    const bool isOwing = tab == Tab::Owing;
    // Runs on the reply, with the tab as it was at the request. The old rows stay until then, and
    // on a failure rows and token remain as they were.
    const auto show = [this, isFirstTime, isOwing](const EventPage& page) {
        if (isFirstTime) {
            view->ClearTickets();
            if (isOwing) {
                const auto [notShown, shown] = getWelcomeLiveUseCase.Execute({});
                // Before the events, which `UpdateLiveEvents` places among the welcome lives
                // already there.
                view->UpdateWelcomeLives(notShown, shown);
            }
        }
        view->UpdateLiveEvents(page.events, isOwing ? TicketViewType::Owing : TicketViewType::Sale);
        pageToken = page.pageToken;
    };
    // A late reply for the other tab must not replace these rows.
    loading.Dispose();
    loading = WhileLoading(isOwing ? getTicketsUseCase.Execute(token) : getEventsUseCase.Execute({false, token}))
                  .Subscribe(show, CommonErrorController::StartErrorHandle)
                  .AddTo(view);
}

RoutineHandle TicketPagePresenter::StartOffers() {
    // A run still going is returned as it is, so coming back to the first tab does not show the
    // offers twice.
    if (offers.IsDone()) offers = view->StartRoutine(ShowOffers());
    return offers;
}

Routine TicketPagePresenter::ShowOffers() {
    try {
        co_await getLatestInfoUseCase.Execute({});
        const auto open = co_await ImplementsFactory::Create<IGetUserPricingListUseCase>()->Execute({});
        auto& popups = PopupDirector::Instance();
        for (const auto& offer : open.List) {
            // An offer closes every popup with itself, and would take an unanswered one along.
            co_await Until([&] { return !popups.IsShowPopup(); });
            co_await popups.CreatePopupAndWaitClose<UserPricingPopupPresenter>(offer);
        }
    } catch (...) {
        // They stay open at the service, and come up the next time.
        LiveDebug::LogError(ErrorText(std::current_exception()));
    }
}

}  // namespace selvik
