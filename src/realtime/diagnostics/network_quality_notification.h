#pragma once

#include "platform/tween/tween.h"
#include "platform/ui/group.h"

namespace selvik {

/// The notice that the link to the room is poor: it pulses for as long as it is shown.
class NetworkQualityNotification final : public Component {
private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<UiGroup> canvasGroup;
    float fadeIn = 0.25f;
    float keep = 0.5f;
    float fadeOut = 0.5f;
    std::optional<Sequence> sequence;

    SELVIK_FIELDS(NetworkQualityNotification, Component, canvasGroup, fadeIn, keep, fadeOut)
};

}  // namespace selvik
