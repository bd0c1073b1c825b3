#include "shell/welcome/welcome_live_ticket_item_controller.h"

#include "core/download/texture_downloader.h"
#include "core/log/live_debug.h"
#include "core/popups/popup_director.h"
#include "platform/base/log.h"
#include "shell/tickets/event_texts.h"
#include "shell/welcome/enter_welcome_live_popup.h"

namespace selvik {

WelcomeLiveTicketItemController::WelcomeLiveTicketItemController(selvik::TicketItem& item,
                                                                 RecordPtr<WelcomeLiveOutgame> live)
    : ticketItem(item), welcomeLive(std::move(live)) {
    using namespace LiveEventExtensions;
    item.ShowBlackImage();
    // The address comes with the downloaded master: it is fetched only from the web, and only a picture of bounded
    // size. Without one the row keeps its black cover.
    TextureDownloader::DownloadCover(welcomeLive->coverImageUrl)
        .Subscribe([&item](const std::shared_ptr<Texture>& cover) { item.SetImage(cover); },
                   [](const std::exception_ptr& error) {
                       LiveDebug::LogError("The welcome live's cover is not shown: " + ErrorText(error));
                   })
        .AddTo(*this);
    item.SetTitle(welcomeLive->title);
    item.SetEventType(GetIcon(EventType::LIVE), GetText(EventType::LIVE));
    item.SetDateTime("無期限", "");
    item.SetRemainTimeEnabled(false);
    item.SetPrice(0);
    item.SetHowToSell("-", Color::White());
    item.SetButtonState(TicketItem::ButtonState::Enter);
    item.SetStatusText("");
    // A welcome live plays from content that is fetched on entering, so there is nothing to fetch ahead.
    item.SetDownloadAssetsStatus(TicketDownloadAssetsStatus::None);
    item.OnEnterButtonClicked()
        .Subscribe([this] {
            PopupDirector::Instance().CreatePopup<EnterWelcomeLivePopupPresenter>(
                EnterWelcomeLivePopupPresenter::Param{welcomeLive->id, welcomeLive->ip, false});
        })
        .AddTo(*this);
}

}  // namespace selvik
