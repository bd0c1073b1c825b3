#include "shell/tickets/ticket_detail_page.h"

#include "core/popups/popup_director.h"
#include "core/util/constants.h"
#include "shell/application/ticket_application.h"
#include "shell/entering/enter_event_popup.h"
#include "shell/main/user_main_page_manager.h"

namespace selvik {
namespace {

struct BadgeLook {
    const char* text;
    Color color;
};

/// By `LiveEvent::BadgeState`.
constexpr BadgeLook BADGES[] = {
    {"", Color::Clear()},
    {"NEW", SelvikColorConstants::RED_FF006C},
    {"まもなく終了", SelvikColorConstants::RED_FF006C},
    {"本日開催", SelvikColorConstants::G_BLUE_00DEA7},
    {"開場中", SelvikColorConstants::G_BLUE_00DEA7},
    {"開演中", SelvikColorConstants::G_BLUE_00DEA7},
};

}  // namespace

void TicketDetailPage::SetBadge(LiveEvent::BadgeState state) {
    badge->SetActive(state != LiveEvent::BadgeState::None);
    const auto& look = BADGES[static_cast<int>(state)];
    badgeImage->SetColor(look.color);
    badgeText->SetText(look.text);
}

void TicketDetailPage::HideResultDate() { resultDateGroup->SetActive(false); }

void TicketDetailPage::SetButtonPrice(int coins) {
    purchaseEntryGroup->SetActive(true);
    otherEntryGroup->SetActive(false);
    price->SetText(std::to_string(coins));
}

void TicketDetailPage::SetEntryText(std::string text) {
    purchaseEntryGroup->SetActive(false);
    otherEntryGroup->SetActive(true);
    otherEntry->SetText(std::move(text));
}

Routine TicketDetailPagePresenter::Init(Ref<BasePage> page, IParam param) {
    using namespace LiveEventExtensions;
    auto& view = page->As<TicketDetailPage>();
    const auto& given = param.Get<TicketDetailParam>();
    const auto& event = *given.LiveEvent;
    const Ref card = view.Owner().GetComponent<TicketItem>();
    card->ChangeController(std::make_unique<LiveEventTicketItemDetailController>(*card, given));

    view.SetSalesTerm(GetSetSalesTermText(event));
    event.HaveLottery ? view.SetResultDate(GetLotteryResultDateText(event)) : view.HideResultDate();
    view.SetDescription(event.Description);
    event.HasSchedule() ? view.SetEntryText("時間帯を選択する") : view.SetButtonPrice(event.Price);
    view.SetBadge(event.GetBadgeState());
    view.OnCloseButtonClicked().Subscribe([] { UserMainPageManager::Instance->BackPage(); }).AddTo(view);
    co_return;
}

LiveEventTicketItemDetailController::LiveEventTicketItemDetailController(
    TicketItem& item, const TicketDetailPagePresenter::TicketDetailParam& param)
    : BaseLiveEventTicketItemController(item, param.LiveEvent, param.ViewType, "販売開始前") {
    item.SetDownloadAssetsStatus(param.AssetsStatus);
    item.OnPreDownloadButtonClicked().Subscribe([this] { preDownload(); }).AddTo(*this);
    item.OnEntryButtonClicked().Subscribe([this] { StartTicketApplication(liveEvent); }).AddTo(*this);
    item.OnEnterButtonClicked().Subscribe([this] { enterEvent(); }).AddTo(*this);
}

void LiveEventTicketItemDetailController::preDownload() {
    const auto onFinished = [card = Ref(ticketItem)](bool isComplete) {
        auto& popups = PopupDirector::Instance();
        if (isComplete) {
            popups.CreatePopup({.Body = "ダウンロードが完了しました", .ButtonLabel1 = "OK"});
            if (card) card->SetDownloadAssetsStatus(TicketDownloadAssetsStatus::AlreadyDownloaded);
        }
        popups.DestroyPopup<PreDownloadAssetsPopup>();
    };
    PopupDirector::Instance().CreatePopup<PreDownloadAssetsPopupPresenter>(
        DownloadAssetsParam{DownloadAssetsParam::DownloadType::PreDownload, liveEvent->AssetCode, onFinished});
}

void LiveEventTicketItemDetailController::enterEvent() {
    // The popup blocks the card from the moment it is asked for, so a second tap cannot open another.
    PopupDirector::Instance().CreatePopup<EnterEventPopupPresenter>(
        EnterEventPopupPresenter::Param{liveEvent->Id, liveEvent->EventType, liveEvent->EventScheduleId()});
}

}  // namespace selvik
