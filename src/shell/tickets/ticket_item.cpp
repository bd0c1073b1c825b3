/*
 * Puts what a controller hands over into the card's widgets and knows nothing of the event behind
 * it. Each setter overwrites what its widgets had, so a reused card needs every part set again.
 */
#include "shell/tickets/ticket_item.h"

#include "platform/scene/scene_object.h"

namespace selvik {

void TicketItem::SetImage(std::shared_ptr<Texture> texture) {
    image->SetTexture(std::move(texture));
    // Takes back the black tint that `ShowBlackImage` leaves on the same widget.
    image->SetColor(Color::White());
}

void TicketItem::ShowBlackImage() {
    image->SetTexture(nullptr);
    image->SetColor(Color::Black());
}

void TicketItem::SetDateTime(std::string start, std::string open) {
    startAt->SetText(std::move(start));
    openAt->SetText(std::move(open));
}

void TicketItem::SetEventType(std::shared_ptr<Sprite> icon, std::string name) {
    eventTypeIcon->SetSprite(std::move(icon));
    eventType->SetText(std::move(name));
}

void TicketItem::SetHowToSell(std::string text, Color color) {
    howToSell->SetText(std::move(text));
    howToSell->SetColor(color);
}

void TicketItem::SetButtonState(ButtonState state) {
    // At most one of the three is active, and `None` matches none of them, which hides them all.
    entryButton->Owner().SetActive(state == ButtonState::Entry);
    enterButton->Owner().SetActive(state == ButtonState::Enter);
    otherButton->Owner().SetActive(state == ButtonState::Other);
}

void TicketItem::SetRemainTimeEnabled(bool isShown) {
    // Empty in a template without the remaining time, where the call then does nothing.
    if (remainTimeObject) remainTimeObject->SetActive(isShown);
}

void TicketItem::SetDownloadAssetsStatus(TicketDownloadAssetsStatus value) {
    if (preDownloadButton) preDownloadButton->SetStatus(value);
}

}  // namespace selvik
