#pragma once

#include <functional>

#include "live/gaze/select_element.h"

namespace selvik {

/// A gaze button with only a gauge, which fires every `duration` seconds for as long as it is looked at.
class EyeSelectButton : public Component, public IEyeSelectTarget {
public:
    void Select() override;
    void Unselect() override;

    /// A radial fill.
    Ref<Image> image;
    float duration = 1;
    std::function<void()> SelectedAction;

private:
    void OnStart() override;

    float elapsedTime = 0;

    SELVIK_FIELDS(EyeSelectButton, Component, image, duration)
};

}  // namespace selvik
