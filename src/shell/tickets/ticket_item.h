#pragma once

#include "platform/streams/subject.h"
#include "shell/tickets/pre_download.h"

namespace selvik {

/// An event's card: a row of the ticket list, or the top of the detail page. A controller fills it and keeps it
/// current.
class TicketItem final : public Component {
public:
    enum class ButtonState { None, Entry, Enter, Other };

    /// Stops the controller that it had, with everything that is tied to that one.
    void ChangeController(std::unique_ptr<Tracked> next) { controller = std::move(next); }

    Observable<> OnEntryButtonClicked() const { return entryButton->Clicks(); }
    Observable<> OnEnterButtonClicked() const { return enterButton->Clicks(); }
    Observable<> OnOtherButtonClicked() const { return otherButton->Clicks(); }
    Observable<> OnPreDownloadButtonClicked() const { return preDownloadButton->OnPreDownloadButtonClicked(); }
    /// Whenever it becomes visible again.
    Observable<> OnEnabled() const { return onEnable; }

    void SetImage(std::shared_ptr<Texture> texture);
    void ShowBlackImage();
    void SetTitle(std::string text) { title->SetText(std::move(text)); }
    void SetDateTime(std::string start, std::string open);
    void SetEventType(std::shared_ptr<Sprite> icon, std::string name);
    void SetHowToSell(std::string text, Color color);
    void SetPrice(int coins) { price->SetText(std::to_string(coins)); }
    void SetButtonState(ButtonState state);
    void SetStatusText(std::string text) { status->SetText(std::move(text)); }
    void SetRemainTimeEnabled(bool isShown);
    void SetRemainTime(int minutes) { remainTime->SetText(std::to_string(minutes)); }
    void SetDownloadAssetsStatus(TicketDownloadAssetsStatus value);

private:
    void OnEnable() override { onEnable.Emit(); }
    void OnDestroy() override { controller.reset(); }

    Ref<Image> image;
    Ref<Label> title;
    Ref<Label> startAt;
    Ref<Label> openAt;
    Ref<Image> eventTypeIcon;
    Ref<Label> eventType;
    Ref<Label> howToSell;
    Ref<Label> price;
    Ref<Button> entryButton;
    Ref<Button> enterButton;
    Ref<Button> otherButton;
    Ref<Label> status;
    // A template may do without these.
    Ref<SceneObject> remainTimeObject;
    Ref<Label> remainTime;
    Ref<PreDownloadAssetsButton> preDownloadButton;
    Subject<> onEnable;
    std::unique_ptr<Tracked> controller;

    SELVIK_FIELDS(TicketItem, Component, image, title, startAt, openAt, eventTypeIcon, eventType, howToSell, price,
                  entryButton, enterButton, otherButton, status, remainTimeObject, remainTime, preDownloadButton)
};

}  // namespace selvik
