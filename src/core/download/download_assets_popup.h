#pragma once

#include "core/download/download_assets_process.h"
#include "core/download/progress_bar.h"
#include "core/popups/base_popup.h"

namespace selvik {

/// Shows a download's progress, and asks its questions in common popups on top of itself.
class DownloadAssetsPopup : public BasePopup, public IDownloadProcessView {
public:
    void ShowProgressBar(bool show) override;
    void UpdateProgressBar(float progress) override { progressBar->SetProgress(progress); }
    void OutputMessage(const std::string& message) override { progressBar->SetProgressText(message); }
    void SetFileProgress(const std::string& text) override { fileProgressText->SetText(text); }
    Routine ShowDialog(std::string message, std::function<void()> action) override;
    Routine ShowErrorDialog(std::string message, std::function<void(DownloadRetryAction)> action) override;
    Routine ShowChoiceDialog(std::string message, std::function<void()> accept, std::function<void()> cancel) override;

private:
    Ref<ProgressBar> progressBar;
    Ref<Label> fileProgressText;
    /// The card behind the bar, and what turns in its place while there is no progress to show.
    Ref<SceneObject> panel;
    Ref<SceneObject> spinner;

    SELVIK_FIELDS(DownloadAssetsPopup, BasePopup, progressBar, fileProgressText, panel, spinner)
};

/// Opened with a `DownloadAssetsParam`, whose `OnFinished` closes it. Closing it earlier aborts the download.
class DownloadAssetsPopupPresenter : public BasePopupPresenter {
public:
    std::string TemplatePath() const override { return "Popup/DownloadAssetsPopup"; }
    Task<bool> Init(Ref<BasePopup> view, IParam param) override;

private:
    DownloadAssetsProcess process;
};

}  // namespace selvik
