#pragma once

#include "platform/ui/widgets/button.h"

namespace selvik {

/// Stands beside a `Button`, and gives it a tap sound and a lock against double taps.
class CommonButton final : public Component {
public:
    enum class ButtonSound { None, OK, Back, Cancel, Reload };

    static constexpr double INTERVAL = 1;

private:
    void OnCreate() override;
    void OnClicked(Button& button);

    ButtonSound sound = ButtonSound::OK;
    /// No lock. A button that other code disables needs this, since the lock ends by enabling it.
    bool IsDisableInterval = false;

    SELVIK_FIELDS(CommonButton, Component, sound, IsDisableInterval)
};

SELVIK_ENUM(CommonButton::ButtonSound, None, OK, Back, Cancel, Reload)

}  // namespace selvik
