#pragma once

#include "core/download/download_assets_popup.h"
#include "platform/ui/image.h"
#include "platform/ui/widgets/button.h"
#include "service/events/live_event.h"
#include "service/wiring/use_case.h"

namespace selvik {

enum class TicketDownloadAssetsStatus { None, Downloadable, AlreadyDownloaded };

class IPreDownloadRepository {
public:
    virtual ~IPreDownloadRepository() = default;

    /// Whether the event's newest content is on the device. It is `None` until shortly before the event, and when the
    /// catalog cannot be had.
    virtual Observable<TicketDownloadAssetsStatus> Check(std::shared_ptr<LiveEvent> event) = 0;
};

class PreDownloadRepository final : public IPreDownloadRepository {
public:
    static constexpr std::chrono::days PRE_DOWNLOAD_AVAILABLE_DAYS{3};

    Observable<TicketDownloadAssetsStatus> Check(std::shared_ptr<LiveEvent> event) override;
};

class PreDownloadStatusCheckUseCase final
    : public RepositoryCall<IUseCase<std::shared_ptr<LiveEvent>, Observable<TicketDownloadAssetsStatus>>,
                            IPreDownloadRepository, &IPreDownloadRepository::Check> {
    using RepositoryCall::RepositoryCall;
};

/// The badge of a ticket's row or, on the detail card, that badge and the button that downloads.
class PreDownloadAssetsButton final : public Component {
public:
    void SetStatus(TicketDownloadAssetsStatus status);
    Observable<> OnPreDownloadButtonClicked() const { return downloadButton->Clicks(); }

private:
    /// Only the detail card has one.
    Ref<Button> downloadButton;
    Ref<Image> frameImage;
    Ref<Label> statusText;

    SELVIK_FIELDS(PreDownloadAssetsButton, Component, downloadButton, frameImage, statusText)
};

/// Dims the page only while the download runs.
class PreDownloadAssetsPopup final : public DownloadAssetsPopup {
public:
    static constexpr float DEFAULT_ALPHA = 0.8984375f;

    void ShowProgressBar(bool show) override;

private:
    Ref<Image> backGround;

    SELVIK_FIELDS(PreDownloadAssetsPopup, DownloadAssetsPopup, backGround)
};

class PreDownloadAssetsPopupPresenter final : public DownloadAssetsPopupPresenter {
public:
    std::string TemplatePath() const override { return "Prefabs/Popup/PreDownloadAssetsPopup"; }
};

}  // namespace selvik
