#pragma once

#include "shell/main/base_page.h"
#include "shell/tickets/ticket_item_controller.h"
#include "shell/voice_check/voice_check_popup.h"

namespace selvik {

/// What stands around an event's card on its own page. The card's `TicketItem` is on the same object.
class TicketDetailPage final : public BasePage {
public:
    Observable<> OnCloseButtonClicked() const { return closeButton->Clicks(); }

    void SetBadge(LiveEvent::BadgeState state);
    void SetSalesTerm(std::string text) { entryTerm->SetText(std::move(text)); }
    void HideResultDate();
    void SetResultDate(std::string text) { resultDate->SetText(std::move(text)); }
    void SetDescription(std::string text) { description->SetText(std::move(text)); }
    // The entry button shows one or the other.
    void SetButtonPrice(int coins);
    void SetEntryText(std::string text);

private:
    Ref<Label> entryTerm;
    Ref<SceneObject> resultDateGroup;
    Ref<Label> resultDate;
    Ref<Label> description;
    Ref<SceneObject> purchaseEntryGroup;
    Ref<Label> price;
    Ref<SceneObject> otherEntryGroup;
    Ref<Label> otherEntry;
    Ref<SceneObject> badge;
    Ref<Image> badgeImage;
    Ref<Label> badgeText;
    Ref<Button> closeButton;

    SELVIK_FIELDS(TicketDetailPage, Component, entryTerm, resultDateGroup, resultDate, description, purchaseEntryGroup,
                  price, otherEntryGroup, otherEntry, badge, badgeImage, badgeText, closeButton)
};

class TicketDetailPagePresenter final : public BasePagePresenter {
public:
    /// As the tapped row had them.
    struct TicketDetailParam {
        std::shared_ptr<selvik::LiveEvent> LiveEvent;
        TicketViewType ViewType = TicketViewType::Sale;
        TicketDownloadAssetsStatus AssetsStatus = TicketDownloadAssetsStatus::None;
    };

    std::string ViewPath() const override { return "Page/TicketDetailPage"; }
    PageInfo Info() const override { return {.IsHeaderEnabled = true}; }
    Routine Init(Ref<BasePage> page, IParam param) override;
};

/// For the detail page's card, which carries what can be done with a ticket.
class LiveEventTicketItemDetailController final : public BaseLiveEventTicketItemController {
public:
    LiveEventTicketItemDetailController(TicketItem& item, const TicketDetailPagePresenter::TicketDetailParam& param);

private:
    void PreDownload();
    /// Asks for the microphone and runs the voice check when the user will be heard, then opens the enter popup.
    void EnterEvent();
    void CheckVoice();
    void OnVoiceChecked(VoiceCheckPopupPresenter::VoiceCheckResult result);
    void HandOver();
};

}  // namespace selvik
