#pragma once

#include "core/popups/base_popup.h"
#include "platform/ui/label.h"
#include "platform/ui/widgets/button.h"
#include "shell/tickets/event_repository.h"

namespace selvik {

struct TicketConfirmPopup final : BasePopup {
    Ref<Label> date;
    Ref<Label> title;
    Ref<SceneObject> scheduleDurationGroup;
    Ref<Label> scheduleDuration;
    Ref<Label> price;
    Ref<Button> applyButton;
    Ref<Button> cancelButton;

    SELVIK_FIELDS(TicketConfirmPopup, BasePopup, date, title, scheduleDurationGroup, scheduleDuration, price,
                  applyButton, cancelButton)
};

/// Asks a last time, and then pays for the ticket.
class TicketConfirmPopupPresenter final : public BasePopupPresenter {
public:
    struct Param {
        bool HasSchedule() const { return LiveSchedule != nullptr; }

        std::shared_ptr<selvik::LiveEvent> LiveEvent;
        std::shared_ptr<selvik::LiveSchedule> LiveSchedule;
    };

    std::string TemplatePath() const override { return "Popup/TicketConfirmPopup"; }
    Task<bool> Init(Ref<BasePopup> popup, IParam given) override;

private:
    void apply();
    void OnApplied(const LiveEvent& updated);

    HasEnoughCoinUseCase hasEnoughCoinUseCase;
    EntryEventUseCase entryEventUseCase{std::make_shared<EventRepository>()};
    Param param;
    Ref<TicketConfirmPopup> view;
    /// Whatever follows an application closes this popup, so it sends no more than one.
    bool hasApplied = false;
};

namespace EntryEventSuccessPopupPresenter {
/// `canContinue` offers the way back to the list of slots.
void Show(bool canContinue);
}  // namespace EntryEventSuccessPopupPresenter

}  // namespace selvik
