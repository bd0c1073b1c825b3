/*
 * Answers each click on the neighbouring button with a timed lock, unless that is switched off,
 * and with the chosen sound.
 */
#include "core/widgets/common_button.h"

#include "core/sound/sound_manager.h"
#include "platform/streams/timers.h"

namespace selvik {
namespace {

/// By `ButtonSound`.
constexpr std::string_view SOUND_NAMES[] = {"", "SELVIK_TapSE_05", "SELVIK_TapSE_04", "SELVIK_TapSE_03",
                                            "SE_SELECT_04_2"};

}  // namespace

void CommonButton::OnCreate() {
    const Ref button = Owner().GetComponent<Button>();
    button->Clicks().Subscribe([this, button] { OnClicked(*button); }).AddTo(*this);
}

void CommonButton::OnClicked(Button& button) {
    if (!IsDisableInterval) {
        button.SetInteractable(false);
        // Tied to the button, whose reference it holds, and not to this component.
        Timer(INTERVAL).Subscribe([&button] { button.SetInteractable(true); }).AddTo(button);
    }
    // The enum value is the index, so `SOUND_NAMES` must keep the enum's order.
    if (sound != ButtonSound::None) SoundManager::Instance().PlaySE(SOUND_NAMES[static_cast<int>(sound)]);
}

}  // namespace selvik
