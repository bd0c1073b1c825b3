/*
 * Stands in for the download screen, so that a test can drive DownloadAssetsProcess without any
 * UI. The constructor starts the process with this object as its view; the process then calls the
 * private overrides, which leave their arguments in public fields for the test to read. All three
 * kinds of dialog end in one helper that stores button labels with their actions, and a test
 * answers by label.
 */
#pragma once

#include "core/download/download_assets_process.h"
#include "support/run_to_end.h"

namespace selvik {

/// Runs a download, notes what it shows, and presses the buttons of its dialogs.
class FakeDownloadView : public Tracked, public IDownloadProcessView {
public:
    explicit FakeDownloadView(std::string title,
                              DownloadAssetsParam::DownloadType type = DownloadAssetsParam::DownloadType::Normal) {
        process->Initialize({type, std::move(title), [this](bool isComplete) { outcomes.push_back(isComplete); }},
                            this);
        RunToEnd(process->StartDownload());
    }

    // Takes the buttons away before the action runs, so that Wait cannot mistake old ones for
    // those of the next dialog. A label that is not on offer makes at() throw std::out_of_range.
    void Press(const std::string& label) { std::exchange(buttons, {}).at(label)(); }
    /// Goes on to the next dialog, or to the end.
    void PressAndWait(const std::string& label) {
        Press(label);
        Wait();
    }
    void Wait() {
        // Outcomes are not emptied here, so once one has come in, later waits end at once.
        ASSERT_TRUE(StepUntil([&] { return !buttons.empty() || !outcomes.empty(); }));
    }

    std::unique_ptr<DownloadAssetsProcess> process = std::make_unique<DownloadAssetsProcess>();
    std::vector<bool> outcomes;
    std::vector<std::string> messages;
    std::vector<float> progress;
    std::string fileProgress;
    bool isBarShown = true;
    std::string dialog;
    std::map<std::string, std::function<void()>> buttons;

private:
    void ShowProgressBar(bool show) override { isBarShown = show; }
    void UpdateProgressBar(float value) override { progress.push_back(value); }
    void OutputMessage(const std::string& message) override { messages.push_back(message); }
    void SetFileProgress(const std::string& text) override { fileProgress = text; }
    Routine ShowDialog(std::string message, std::function<void()> action) override {
        return Open(message, {{"OK", action}});
    }
    Routine ShowErrorDialog(std::string message, std::function<void(DownloadRetryAction)> action) override {
        // Each button holds its own copy of the action, because the parameter is gone by the time
        // a test presses.
        return Open(message, {{"retry", [=] { action(DownloadRetryAction::Retry); }},
                              {"cancel", [=] { action(DownloadRetryAction::Cancel); }}});
    }
    Routine ShowChoiceDialog(std::string message, std::function<void()> accept, std::function<void()> cancel) override {
        return Open(message, {{"OK", accept}, {"cancel", cancel}});
    }
    Routine Open(std::string message, decltype(buttons) choices) {
        // The arguments are taken by value since they must outlive this wait. The routine ends
        // once the dialog is noted, without waiting for a press.
        co_await NextFrame();
        dialog = message;
        buttons = choices;
    }
};

}  // namespace selvik
