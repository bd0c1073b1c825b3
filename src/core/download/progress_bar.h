#pragma once

#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace selvik {

/// A bar that creeps up to its target, under a line of text.
class ProgressBar final : public Component {
public:
    /// From 0 to 1. The bar never shrinks, except that 0 empties it.
    void SetProgress(float progress);
    void SetProgressText(std::string text) { progressText->SetText(std::move(text)); }
    void SetActiveProgressText(bool show) { progressText->Owner().SetActive(show); }
    void SetActiveProgressBar(bool show);

private:
    void OnStart() override { progressBar->SetFill(0); }
    void OnUpdate() override;

    /// The fill that a frame adds.
    float progressSpeed = 0.016f;
    Ref<Image> progressBar;
    Ref<Image> progressBackground;
    Ref<Label> progressText;
    float currentProgress = 0;

    SELVIK_FIELDS(ProgressBar, Component, progressSpeed, progressBar, progressBackground, progressText)
};

}  // namespace selvik
