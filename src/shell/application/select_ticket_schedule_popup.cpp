/*
 * Shows one row for each time slot of an event and opens the confirmation for the slot that is
 * clicked. The presenter copies the template row per slot and gives it the slot; the row then
 * redraws itself whenever the slot's sales status is reported.
 */
#include "shell/application/select_ticket_schedule_popup.h"

#include "core/popups/popup_director.h"
#include "shell/application/ticket_confirm_popup.h"
#include "shell/tickets/event_texts.h"

namespace selvik {

void TicketScheduleItem::SetData(std::shared_ptr<LiveSchedule> slot) {
    duration->SetText(LiveEventExtensions::GetScheduleDurationText(*slot));
    // Captures a reference and not the shared pointer, so this subscription does not own the slot.
    // The `confirm` closure in `Init` and the event hold it.
    const auto onStatus = [this, &slot = *slot](SalesStatus status) {
        // Its sales have begun since the list was fetched.
        ShowStatus(status == SalesStatus::UNAVAILABLE && slot.IsPurchasable() ? SalesStatus::AVAILABLE : status);
    };
    slot->SalesStatusChanged().Subscribe(onStatus).AddTo(*this);
}

// Only `AVAILABLE` makes the row clickable and shows its cursor; any other status shows the
// overlay and the state icon instead. The text and its colour are set either way.
void TicketScheduleItem::ShowStatus(SalesStatus status) {
    const bool isPurchasable = status == SalesStatus::AVAILABLE;
    button->SetInteractable(isPurchasable);
    nextCursorImage->SetActive(isPurchasable);
    overlayImage->SetActive(!isPurchasable);
    stateIcon->SetActive(!isPurchasable);
    stateText->SetText(LiveEventExtensions::GetText(status));
    stateText->SetColor(LiveEventExtensions::GetColor(status));
}

Task<bool> SelectTicketSchedulePopupPresenter::Init(Ref<BasePopup> popup, IParam param) {
    auto& view = popup->As<SelectTicketSchedulePopup>();
    const auto event = param.Get<Param>().LiveEvent;
    view.date->SetText(LiveEventExtensions::GetDateText(*event));
    view.title->SetText(event->Title);
    for (const auto& slot : event->Schedules) {
        const Ref row =
            view.originalScheduleView->Instantiate(view.scheduleParent.Get()).GetComponent<TicketScheduleItem>();
        const auto confirm = [event, slot] {
            PopupDirector::Instance().CreatePopup<TicketConfirmPopupPresenter>(
                TicketConfirmPopupPresenter::Param{event, slot});
        };
        row->SetData(slot);
        row->OnClicked().Subscribe(confirm).AddTo(view);
    }
    view.cancelButton->Clicks().Subscribe(CloseFrontPopup).AddTo(view);
    co_return true;
}

}  // namespace selvik
