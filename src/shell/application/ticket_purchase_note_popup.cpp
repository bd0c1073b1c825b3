/*
 * Shows the event's purchase note and leaves the next step to the callback in the parameter; the
 * cancel button closes the front popup.
 */
#include "shell/application/ticket_purchase_note_popup.h"

#include "core/popups/popup_director.h"

namespace selvik {

Task<bool> TicketPurchaseNotePopupPresenter::Init(Ref<BasePopup> popup, IParam param) {
    auto& view = popup->As<TicketPurchaseNotePopup>();
    const auto& given = param.Get<Param>();
    view.messageText->SetText(given.LiveEvent->TicketPurchaseNote);
    view.applyButton->Clicks().Subscribe(given.OnClickApplyButton).AddTo(view);
    view.cancelButton->Clicks().Subscribe(CloseFrontPopup).AddTo(view);
    co_return true;
}

}  // namespace selvik
