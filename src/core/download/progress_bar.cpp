/*
 * Moves a bar towards its latest progress in steps of progressSpeed, one per update.
 */
#include "core/download/progress_bar.h"

namespace selvik {

void ProgressBar::SetProgress(float progress) {
    // A new start empties the bar at once, because OnUpdate only ever adds to the fill.
    if (progress <= 0) progressBar->SetFill(0);
    currentProgress = progress;
}

void ProgressBar::SetActiveProgressBar(bool show) {
    progressBar->Owner().SetActive(show);
    progressBackground->Owner().SetActive(show);
}

void ProgressBar::OnUpdate() {
    if (progressBar->Fill() <= currentProgress) progressBar->SetFill(progressBar->Fill() + progressSpeed);
}

}  // namespace selvik
