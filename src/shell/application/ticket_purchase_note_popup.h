#pragma once

#include "core/popups/base_popup.h"
#include "platform/ui/label.h"
#include "platform/ui/widgets/button.h"
#include "service/events/live_event.h"

namespace selvik {

struct TicketPurchaseNotePopup final : BasePopup {
    Ref<Label> messageText;
    Ref<Button> applyButton;
    Ref<Button> cancelButton;

    SELVIK_FIELDS(TicketPurchaseNotePopup, BasePopup, messageText, applyButton, cancelButton)
};

/// What the organiser wants read before an application.
class TicketPurchaseNotePopupPresenter final : public BasePopupPresenter {
public:
    struct Param {
        std::shared_ptr<selvik::LiveEvent> LiveEvent;
        /// Closing the note is up to it.
        std::function<void()> OnClickApplyButton;
    };

    std::string TemplatePath() const override { return "Prefabs/Popup/TicketPurchaseNotePopup"; }
    Task<bool> Init(Ref<BasePopup> popup, IParam param) override;
};

}  // namespace selvik
