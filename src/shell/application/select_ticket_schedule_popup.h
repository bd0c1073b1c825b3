/*
 * Declares the popup in which a time slot is chosen: the row for one slot, the view with its
 * labels and template, and the presenter that fills them from an event. The rows report clicks,
 * and the presenter decides what a click opens.
 */
#pragma once

#include "core/popups/base_popup.h"
#include "platform/scene/template.h"
#include "platform/ui/label.h"
#include "platform/ui/widgets/button.h"
#include "service/events/live_event.h"

namespace selvik {

/// One time slot's row.
class TicketScheduleItem final : public Component {
public:
    /// Follows the slot's status from then on.
    void SetData(std::shared_ptr<LiveSchedule> slot);
    Observable<> OnClicked() const { return button->Clicks(); }

private:
    void ShowStatus(SalesStatus status);

    Ref<Button> button;
    Ref<Label> duration;
    Ref<SceneObject> nextCursorImage;
    Ref<SceneObject> overlayImage;
    Ref<SceneObject> stateIcon;
    Ref<Label> stateText;

    SELVIK_FIELDS(TicketScheduleItem, Component, button, duration, nextCursorImage, overlayImage, stateIcon, stateText)
};

struct SelectTicketSchedulePopup final : BasePopup {
    Ref<Label> date;
    Ref<Label> title;
    Ref<SceneObject> scheduleParent;
    // The presenter makes one copy per slot and places it under `scheduleParent`.
    std::shared_ptr<Template> originalScheduleView;
    Ref<Button> cancelButton;

    SELVIK_FIELDS(SelectTicketSchedulePopup, BasePopup, date, title, scheduleParent, originalScheduleView, cancelButton)
};

class SelectTicketSchedulePopupPresenter final : public BasePopupPresenter {
public:
    struct Param {
        // The type needs its `selvik::` prefix, because the member of the same name hides it
        // inside `Param`.
        std::shared_ptr<selvik::LiveEvent> LiveEvent;
    };

    std::string TemplatePath() const override { return "Popup/SelectTicketSchedulePopup"; }
    Task<bool> Init(Ref<BasePopup> popup, IParam param) override;
};

}  // namespace selvik
