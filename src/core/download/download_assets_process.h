#pragma once

#include <functional>

#include "core/content/catalog.h"
#include "platform/tasks/routine.h"

namespace selvik {

struct DownloadAssetsParam {
    /// A download ahead of time can be declined.
    enum class DownloadType { Normal, PreDownload };

    DownloadType Type = DownloadType::Normal;
    /// The content title, in lower case.
    std::string IP;
    /// Called once: with true when the content is complete, with false when the user gives up.
    std::function<void(bool)> OnFinished;
};

enum class DownloadRetryAction { Cancel, Retry };

/// What a download shows. It is implemented by something `Tracked`. A dialog's routine ends once the dialog is open.
class IDownloadProcessView {
public:
    virtual ~IDownloadProcessView() = default;

    virtual void ShowProgressBar(bool show) = 0;
    /// From 0 to 1.
    virtual void UpdateProgressBar(float progress) = 0;
    virtual void OutputMessage(const std::string& message) = 0;
    virtual void SetFileProgress(const std::string& text) = 0;
    /// With the one button "OK".
    virtual Routine ShowDialog(std::string message, std::function<void()> action) = 0;
    /// With "再試行" and "キャンセル".
    virtual Routine ShowErrorDialog(std::string message, std::function<void(DownloadRetryAction)> action) = 0;
    /// With "OK" and "キャンセル".
    virtual Routine ShowChoiceDialog(std::string message, std::function<void()> accept,
                                     std::function<void()> cancel) = 0;
};

/// Brings one content title up to date, asking the user before it fetches anything and after every failure.
/// Destroying it aborts the download.
class DownloadAssetsProcess final : public Tracked {
public:
    void Initialize(DownloadAssetsParam param, Ref<IDownloadProcessView> processView);
    /// Runs to the first dialog, or to the end when nothing is missing. The rest goes on from the dialog's buttons.
    Routine StartDownload();

private:
    /// Shows the retry dialog for an error that escapes `step`.
    Routine Attempt(Routine step);
    Routine Prepare();
    Routine ConfirmSize(double megabytes);
    void DownloadAssetsImpl();
    Routine DownloadAssetsAsync();
    Routine ShowErrorDialog(std::string progressText, std::string message);
    void OnErrorAnswered(DownloadRetryAction action);
    void Complete();
    void Finish(bool isComplete);

    DownloadAssetsParam userDownloadParam;
    Ref<IDownloadProcessView> view;
    /// Its own, since any other sync replaces the global one.
    std::shared_ptr<const SelvikAssetCatalog> catalog;
    std::vector<SelvikAssetCatalogItem> shouldDownloadAssetItems;
};

}  // namespace selvik
