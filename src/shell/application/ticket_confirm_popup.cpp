/*
 * Shows what is about to be bought, sends the application once and writes the outcome into the
 * event that the caller passed in. `apply` checks the coins first and then sends the request;
 * success goes to `OnApplied`, which logs it, updates the event and opens the success popup. A
 * failure goes to the common error popup, whose action refetches the event and brings the held
 * copy up to date.
 */
#include "shell/application/ticket_confirm_popup.h"

#include "core/loading/while_loading.h"
#include "core/popups/popup_director.h"
#include "service/analytics/analytics.h"
#include "service/coins/reload_point_balance.h"
#include "service/errors/common_error_controller.h"
#include "shell/main/user_main_page_manager.h"
#include "shell/tickets/event_texts.h"

namespace selvik {
namespace {

constexpr char NO_ENOUGH_MONEY[] = "COINが足りません";

// Matches by id, so the two lists may differ in order or length. A fresh slot that the held event
// lacks is ignored, and a held slot without a fresh one keeps its status.
void TakeSlotStatus(const LiveEvent& held, const LiveSchedule& fresh) {
    for (const auto& slot : held.Schedules)
        if (slot->Id == fresh.Id) slot->UpdateSalesStatus(fresh.SalesStatus());
}

/// An application that failed here may have gone through there, so the service is asked how things stand.
void RefetchEvent(std::shared_ptr<LiveEvent> held) {
    const auto onFetched = [held](const std::shared_ptr<LiveEvent>& fresh) {
        CloseAllPopups();
        held->UpdateAccepting(fresh->Accepting);
        held->UpdateEntryStatus(fresh->EntryStatus);
        for (const auto& slot : fresh->Schedules) TakeSlotStatus(*held, *slot);
        ReloadPointBalanceQuietly();
    };
    const auto onError = [](const std::exception_ptr& error) {
        CloseAllPopups();
        CommonErrorController::StartErrorHandle(error);
    };
    // Not bound to a popup with `AddTo`, so the result still reaches the held event after the
    // confirmation has closed.
    WhileLoading(GetEventUseCase(std::make_shared<EventRepository>()).Execute(held->Id)).Subscribe(onFetched, onError);
}

}  // namespace

Task<bool> TicketConfirmPopupPresenter::Init(Ref<BasePopup> popup, IParam given) {
    view = popup->As<TicketConfirmPopup>();
    param = given.Get<Param>();
    view->date->SetText(LiveEventExtensions::GetDateText(*param.LiveEvent));
    view->title->SetText(param.LiveEvent->Title);
    view->scheduleDurationGroup->SetActive(param.HasSchedule());
    if (param.HasSchedule())
        view->scheduleDuration->SetText(LiveEventExtensions::GetScheduleDurationText(*param.LiveSchedule));
    view->price->SetText(std::to_string(param.LiveEvent->Price));
    view->applyButton->Clicks().Subscribe([this] { apply(); }).AddTo(view);
    view->cancelButton->Clicks().Subscribe(CloseFrontPopup).AddTo(view);
    co_return true;
}

void TicketConfirmPopupPresenter::apply() {
    // `exchange` returns the old value: the first click reads false and goes on, a second reads
    // true and stops. The flag stays set when the coins fall short too, since that popup's button
    // takes this one along.
    if (std::exchange(hasApplied, true)) return;
    const auto event = param.LiveEvent;
    if (!hasEnoughCoinUseCase.Execute(event->Price)) {
        // Its button closes two: itself and this one.
        PopupDirector::Instance().CreatePopup(
            {.Body = NO_ENOUGH_MONEY, .ButtonLabel1 = "OK", .Action1 = CloseFrontPopup});
        return;
    }
    // Captures the event and not `this`, so the refetch does not depend on the presenter still
    // being there.
    const auto onError = [event](const std::exception_ptr& error) {
        CommonErrorController::ShowCommonErrorPopup(error, [event] { RefetchEvent(event); });
    };
    // An event without slots is applied for as a whole, which the request expresses with
    // `nullopt`.
    const auto slotId = param.HasSchedule() ? std::optional(param.LiveSchedule->Id) : std::nullopt;
    WhileLoading(entryEventUseCase.Execute({event->Id, slotId}))
        .Subscribe([this](const std::shared_ptr<LiveEvent>& updated) { OnApplied(*updated); }, onError)
        .AddTo(view);
}

void TicketConfirmPopupPresenter::OnApplied(const LiveEvent& updated) {
    Analytics::LogEntryEvent(updated.Id);
    if (param.HasSchedule()) Analytics::LogEntryEventSchedule(updated.Id, param.LiveSchedule->Id);
    UserMainPageManager::Instance->OnPurchasedTicket();

    // Changes the held object in place instead of replacing it, since the rows of the slot list
    // follow the status of these same slots.
    param.LiveEvent->UpdateEntryStatus(updated.EntryStatus);
    for (const auto& slot : updated.Schedules)
        if (param.HasSchedule() && slot->Id == param.LiveSchedule->Id) TakeSlotStatus(*param.LiveEvent, *slot);
    // With three slots of which one can still be bought this passes true; with none left, or for
    // an event without slots, it passes false.
    EntryEventSuccessPopupPresenter::Show(updated.HasSchedule() && updated.HasPurchasableSchedule());
}

void EntryEventSuccessPopupPresenter::Show(bool canContinue) {
    constexpr char BODY[] = "お申し込みが完了しました\nチケット情報は所持チケットから確認できます";
    auto& popups = PopupDirector::Instance();
    if (!canContinue) {
        popups.CreatePopup({.Body = BODY, .ButtonLabel1 = "OK", .Action1 = CloseAllPopups});
        return;
    }
    // The first button closes this popup and the confirmation, which uncovers the slot list; the
    // second closes the list as well.
    popups.CreatePopup({.Body = BODY,
                        .ButtonLayout = CommonPopupPresenter::ButtonLayout::Vertical,
                        .ButtonLabel1 = "続けて申し込む",
                        .Action1 = CloseFrontPopup,
                        .ButtonLabel2 = "チケット詳細へ戻る",
                        .Action2 = CloseAllPopups});
}

}  // namespace selvik
