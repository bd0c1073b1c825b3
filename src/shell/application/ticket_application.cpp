/*
 * Opens the first popup that an application for this event needs, and prepares the step that
 * follows it.
 */
#include "shell/application/ticket_application.h"

#include "core/popups/popup_director.h"
#include "shell/application/select_ticket_schedule_popup.h"
#include "shell/application/ticket_confirm_popup.h"
#include "shell/application/ticket_purchase_note_popup.h"

namespace selvik {

void StartTicketApplication(std::shared_ptr<LiveEvent> event) {
    // Holds the event by shared pointer, because the note's button may run this long after the
    // function has returned.
    const auto goOn = [event] {
        auto& popups = PopupDirector::Instance();
        if (event->HasSchedule()) {
            popups.CreatePopup<SelectTicketSchedulePopupPresenter>(SelectTicketSchedulePopupPresenter::Param{event});
        } else {
            popups.CreatePopupAndDestroyOtherPopup<TicketConfirmPopupPresenter>(
                TicketConfirmPopupPresenter::Param{event});
        }
    };
    // Without a note the next step runs at once; otherwise the note popup gets it as its button's
    // action.
    if (!event->ShouldShowTicketPurchaseNote()) return goOn();
    PopupDirector::Instance().CreatePopup<TicketPurchaseNotePopupPresenter>(
        TicketPurchaseNotePopupPresenter::Param{event, goOn});
}

}  // namespace selvik
