/*
 * Fills in the error dialog's view: its picture on creation, its message on request, and the dots
 * that run while the animation's object is active.
 */
#include "realtime/errors/error_ui.h"

#include <cmath>

#include "platform/base/clock.h"
#include "platform/scene/scene_object.h"

namespace selvik {

void ReconnectAnimation::OnUpdate() {
    if (!label) label = Owner().GetComponent<Label>();
    elapsedTime += Clock::Delta();
    // Two steps a second, starting over every 2 s: at 1.3 s, 2.6 is cut to 2 and shows two dots;
    // at 2.1 s, 4.2 wraps to 0.2 and shows none.
    const auto index = static_cast<std::size_t>(std::fmod(elapsedTime * 2, 4.0f));
    if (label) label->SetText(DIALOGS[std::min<std::size_t>(index, DIALOGS.size() - 1)]);
}

void ErrorUI::OnCreate() {
    if (image && overlayErrorImage) image->SetSprite(overlayErrorImage);
}

void ErrorUI::ShowMessage(const std::string& message) {
    if (!errorMessage) return;
    if (title) {
        title->SetText("");
        // An empty title would still take a line above the message.
        title->Owner().SetActive(false);
    }
    errorMessage->SetText(message);
}

bool ErrorUI::IsReconnectAnimationShown() const {
    // Looks at the object's own switch, so it can be true while a parent is hidden.
    return reconnectAnimation && reconnectAnimation->Owner().IsActiveSelf();
}

void ErrorUI::SetAnimationActive(bool active) {
    if (reconnectAnimation) reconnectAnimation->Owner().SetActive(active);
}

}  // namespace selvik
