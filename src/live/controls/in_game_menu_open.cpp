/*
 * Slides a menu panel between an open and a closed offset at each click of one button. The flag
 * flips when a slide starts, not when it ends, so a click in mid-slide sends the panel back the
 * other way. Each slide kills the one before it, and the panel's object goes off only when a
 * closing slide completes.
 */
#include "live/controls/in_game_menu_open.h"

#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"

namespace selvik {

void InGameMenuOpen::OnStart() {
    close(FIRST_CLOSE_SECONDS);
    if (openCloseButton) openCloseButton->Clicks().Subscribe([this] { toggle(); }).AddTo(*this);
}

void InGameMenuOpen::toggle() {
    if (isOpen) {
        close(SLIDE_SECONDS);
    } else {
        open(SLIDE_SECONDS);
    }
}

void InGameMenuOpen::open(float seconds) {
    isOpen = true;
    ShowIcon();
    if (!menuTransform) return;
    slide.Kill();
    auto& menu = *menuTransform;
    // An earlier close may have switched the panel off, so it goes on before it slides.
    menu.Owner().SetActive(true);
    slide = Tweens::Property(menu, &Box::Offset, &Box::SetOffset, openPosition, seconds);
}

void InGameMenuOpen::close(float seconds) {
    isOpen = false;
    ShowIcon();
    if (!menuTransform) return;
    slide.Kill();
    auto& menu = *menuTransform;
    slide = Tweens::Property(menu, &Box::Offset, &Box::SetOffset, closePosion, seconds).OnComplete([panel = Ref(menu)] {
        if (panel) panel->Owner().SetActive(false);
    });
}

void InGameMenuOpen::ShowIcon() {
    if (openImage) openImage->SetActive(!isOpen);
    if (closeImage) closeImage->SetActive(isOpen);
}

}  // namespace selvik
