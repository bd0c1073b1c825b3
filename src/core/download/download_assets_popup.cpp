/*
 * Connects the download process to its popup. The view turns the process's messages and questions
 * into widgets and common dialogs, and passes each button back as a callback. The presenter owns
 * the process and runs its first part as a routine of the view; later parts are started from the
 * dialog buttons.
 */
#include "core/download/download_assets_popup.h"

#include "core/popups/popup_director.h"

namespace selvik {

// The card with the bar and the spinner exclude each other: one call with false hides the texts,
// bar and card and shows the spinner.
void DownloadAssetsPopup::ShowProgressBar(bool show) {
    progressBar->SetActiveProgressText(show);
    progressBar->SetActiveProgressBar(show);
    fileProgressText->Owner().SetActive(show);
    panel->SetActive(show);
    spinner->SetActive(!show);
}

Routine DownloadAssetsPopup::ShowDialog(std::string message, std::function<void()> action) {
    co_await PopupDirector::Instance().CreatePopup({.Body = message, .ButtonLabel1 = "OK", .Action1 = action});
}

// Both buttons lead to the same callback and differ only in the value they pass. Each lambda holds
// its own copy of it, since this routine may be over before a button is pressed.
Routine DownloadAssetsPopup::ShowErrorDialog(std::string message, std::function<void(DownloadRetryAction)> action) {
    co_await PopupDirector::Instance().CreatePopup({.Body = message,
                                                    .ButtonLabel1 = "再試行",
                                                    .Action1 = [action] { action(DownloadRetryAction::Retry); },
                                                    .ButtonLabel2 = "キャンセル",
                                                    .Action2 = [action] { action(DownloadRetryAction::Cancel); }});
}

Routine DownloadAssetsPopup::ShowChoiceDialog(std::string message, std::function<void()> accept,
                                              std::function<void()> cancel) {
    co_await PopupDirector::Instance().CreatePopup(
        {.Body = message, .ButtonLabel1 = "OK", .Action1 = accept, .ButtonLabel2 = "キャンセル", .Action2 = cancel});
}

Task<bool> DownloadAssetsPopupPresenter::Init(Ref<BasePopup> view, IParam param) {
    // Must come before StartDownload, which writes to the view at once and reads the title from
    // the parameters.
    process.Initialize(param.Get<DownloadAssetsParam>(), view->As<DownloadAssetsPopup>());
    // On the view, so that it stops when the popup is closed meanwhile.
    co_await view->StartRoutine(process.StartDownload());
    co_return false;
}

}  // namespace selvik
