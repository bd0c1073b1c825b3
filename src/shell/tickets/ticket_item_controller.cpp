/*
 * Fills a card once from its event, then keeps the parts that depend on time current by asking the
 * event again every half second. The base constructor does this for any card, and the list's
 * controller adds the remaining time, the download status and the way to the detail page.
 * Subscriptions are tied to the controller, so they end when the card is given another one.
 */
#include "shell/tickets/ticket_item_controller.h"

#include "core/download/texture_downloader.h"
#include "core/util/constants.h"
#include "platform/streams/timers.h"
#include "shell/main/user_main_page_manager.h"
#include "shell/tickets/ticket_detail_page.h"

namespace selvik {

BaseLiveEventTicketItemController::BaseLiveEventTicketItemController(TicketItem& item, std::shared_ptr<LiveEvent> event,
                                                                     TicketViewType viewType,
                                                                     std::string beforeSaleText)
    : ticketItem(item), liveEvent(std::move(event)), viewType(viewType), BeforeSaleText(std::move(beforeSaleText)) {
    using namespace LiveEventExtensions;
    // Black until the cover arrives, or a reused row would show the last event's cover meanwhile.
    item.ShowBlackImage();
    // Tied to this controller, so a cover that arrives after the row has gone to another event is
    // not painted on it.
    TextureDownloader::Download(liveEvent->CoverImageUrl)
        .Subscribe([&item](const std::shared_ptr<Texture>& cover) { item.SetImage(cover); })
        .AddTo(*this);
    item.SetTitle(liveEvent->Title);
    item.SetEventType(GetIcon(liveEvent->EventType), GetText(liveEvent->EventType));
    item.SetDateTime(GetEventDateTimeText(*liveEvent, viewType), GetOpenTimeText(*liveEvent));
    item.SetPrice(liveEvent->Price);
    // Off for any card; the list's controller turns it on where there is a time to show.
    item.SetRemainTimeEnabled(false);
    if (liveEvent->HaveLottery) {
        item.SetHowToSell("抽選", Color::White());
    } else {
        item.SetHowToSell("先着", SelvikColorConstants::G_BLUE_00DEA7);
    }
    // An event in no state keeps what it has, which must not be the button of the row's last event.
    item.SetButtonState(TicketItem::ButtonState::None);
    item.SetStatusText("");
    updateStatus();
    Interval(REFRESH_SECONDS).Subscribe([this] { updateStatus(); }).AddTo(*this);
}

void BaseLiveEventTicketItemController::updateStatus() {
    using enum LiveEvent::TicketState;
    using Button = TicketItem::ButtonState;
    const auto show = [this](Button button, std::string text) {
        ticketItem.SetButtonState(button);
        ticketItem.SetStatusText(std::move(text));
    };
    // The same state reads differently by view: `Opened` gives the enter button without text to an
    // owned ticket, but a plain "購入済み" on the sale tab, as do the other states from `Applied` on.
    const bool isOwing = viewType == TicketViewType::Owing;
    const auto purchased = [&] { show(Button::Other, "購入済み"); };
    switch (isOwing ? liveEvent->GetTicketStateAsOwing() : liveEvent->GetTicketStateAsSale()) {
        case BeforeSale:
            return show(Button::Other, BeforeSaleText);
        case InSale:
            return show(Button::Entry, "申し込みへ");
        case AfterSale:
            return show(Button::Other, "受付終了");
        case Applied:
            return purchased();
        case BeforeOpen:
            return isOwing ? show(Button::Other, "開場前") : purchased();
        case Opened:
            return isOwing ? show(Button::Enter, "") : purchased();
        case Ended:
            return isOwing ? show(Button::Other, "終了") : purchased();
        case None:
            // Leaves button and text as they are, which right after construction means no button
            // and no text.
            return;
    }
}

LiveEventTicketItemController::LiveEventTicketItemController(TicketItem& item, std::shared_ptr<LiveEvent> event,
                                                             TicketViewType viewType)
    : BaseLiveEventTicketItemController(item, std::move(event), viewType, "チケット詳細") {
    // The buttons differ only in look here; acting on the ticket is left to the detail page.
    for (const auto& clicks : {item.OnEntryButtonClicked(), item.OnEnterButtonClicked(), item.OnOtherButtonClicked()})
        clicks.Subscribe([this] { OpenDetail(); }).AddTo(*this);
    Interval(REFRESH_SECONDS).Subscribe([this] { updateRemainTime(); }).AddTo(*this);
    // A frame later, by when a row that was only woken to be reused has another controller.
    item.OnEnabled().FlatMap([] { return Timer(0); }).Subscribe([this] { updatePreDownloadStatus(); }).AddTo(*this);
    updateRemainTime();
    updatePreDownloadStatus();
}

void LiveEventTicketItemController::OpenDetail() {
    // Hands on the status that the last check gave, so the detail page can start from it.
    UserMainPageManager::Instance->ChangePage<TicketDetailPagePresenter>(
        TicketDetailPagePresenter::TicketDetailParam{liveEvent, viewType, assetsStatus});
}

void LiveEventTicketItemController::updateRemainTime() {
    const auto [state, minutes] = liveEvent->GetRemainTime();
    // Only an owned ticket that waits for its start counts down. The minutes are written only
    // while they show.
    const bool isShown = viewType == TicketViewType::Owing && state == LiveEvent::RemainTimeState::WaitingStart;
    ticketItem.SetRemainTimeEnabled(isShown);
    if (isShown) ticketItem.SetRemainTime(minutes);
}

void LiveEventTicketItemController::updatePreDownloadStatus() {
    const auto show = [this](TicketDownloadAssetsStatus status) {
        assetsStatus = status;
        ticketItem.SetDownloadAssetsStatus(status);
    };
    // Ends the check before, whose late answer could otherwise overwrite the newer one.
    check.Dispose();
    // Only the card goes back to `None`; `assetsStatus` keeps the last answer until the new one
    // comes.
    ticketItem.SetDownloadAssetsStatus(TicketDownloadAssetsStatus::None);
    check = useCase.Execute(liveEvent).Subscribe(show).AddTo(*this);
}

}  // namespace selvik
