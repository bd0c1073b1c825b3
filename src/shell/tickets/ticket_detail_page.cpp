/*
 * Fills the ticket detail page and runs what its card's buttons start: downloading assets,
 * applying for a ticket and entering the event. Init swaps the card's controller for the detail
 * one, which subscribes to those buttons. Entering passes through EnterEvent for the microphone
 * permission, CheckVoice for the voice check and HandOver for the enter popup, and skips the first
 * two when the event needs no microphone test. Popups may outlast the card, so their callbacks
 * hold a Ref and test it before use.
 */
#include "shell/tickets/ticket_detail_page.h"

#include "core/popups/popup_director.h"
#include "core/util/constants.h"
#include "service/analytics/analytics.h"
#include "shell/application/ticket_application.h"
#include "shell/entering/enter_event_popup.h"
#include "shell/main/user_main_page_manager.h"
#include "shell/tickets/ticket_page_presenter.h"
#include "shell/voice_check/mic_permission.h"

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

constexpr char TALK_NEEDS_MIC[] =
    "個別トーク会ではタレントと会話ができます\n端末のマイク設定でアクセスを許可して下さい";
constexpr char SEND_OFF_NEEDS_MIC[] =
    "お見送り会ではあなたの声をタレントへ届けることができます\n端末のマイク設定でアクセスを許可して下さい";
constexpr char VOICE_CHECK_INTRODUCTION[] = "今からいくつかの簡単な質問をします\n声を出してお答えください";

}  // namespace

void TicketDetailPage::SetBadge(LiveEvent::BadgeState state) {
    badge->SetActive(state != LiveEvent::BadgeState::None);
    // The state is used directly as an index, so the table needs one row per state in the
    // enumeration's order, with the blank row for None.
    const auto& look = BADGES[static_cast<int>(state)];
    badgeImage->SetColor(look.color);
    badgeText->SetText(look.text);
}

void TicketDetailPage::HideResultDate() { resultDateGroup->SetActive(false); }

// The price and the plain text share one button area; this and SetEntryText each show their own
// group and hide the other, so the last call wins.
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
    // The card sits on the same object as the page. Its new controller subscribes to the card's
    // buttons in its constructor, so nothing more has to be wired for them here.
    card->ChangeController(std::make_unique<LiveEventTicketItemDetailController>(*card, given));

    view.SetSalesTerm(GetSetSalesTermText(event));
    // Events without a lottery hide the whole result row, which would otherwise show the undecided
    // text.
    event.HaveLottery ? view.SetResultDate(GetLotteryResultDateText(event)) : view.HideResultDate();
    view.SetDescription(event.Description);
    // An event sold by slot has no single price to show yet, so its button invites the user to
    // choose a time first.
    event.HasSchedule() ? view.SetEntryText("時間帯を選択する") : view.SetButtonPrice(event.Price);
    view.SetBadge(event.GetBadgeState());
    view.OnCloseButtonClicked().Subscribe([] { UserMainPageManager::Instance->BackPage(); }).AddTo(view);
    co_return;
}

LiveEventTicketItemDetailController::LiveEventTicketItemDetailController(
    TicketItem& item, const TicketDetailPagePresenter::TicketDetailParam& param)
    : BaseLiveEventTicketItemController(item, param.LiveEvent, param.ViewType, "販売開始前") {
    // The status was determined before the page opened and is passed in, so the card shows it
    // without another check.
    item.SetDownloadAssetsStatus(param.AssetsStatus);
    item.OnPreDownloadButtonClicked().Subscribe([this] { PreDownload(); }).AddTo(*this);
    // The event is read from the controller when the button is tapped, not copied at subscription.
    item.OnEntryButtonClicked().Subscribe([this] { StartTicketApplication(liveEvent); }).AddTo(*this);
    item.OnEnterButtonClicked().Subscribe([this] { EnterEvent(); }).AddTo(*this);
}

void LiveEventTicketItemDetailController::PreDownload() {
    // The card is held by a Ref because the page may be gone when the download ends; the notice
    // still appears then, and only the badge update is left out.
    const auto onFinished = [card = Ref(ticketItem)](bool isComplete) {
        auto& popups = PopupDirector::Instance();
        if (isComplete) {
            popups.CreatePopup({.Body = "ダウンロードが完了しました", .ButtonLabel1 = "OK"});
            if (card) card->SetDownloadAssetsStatus(TicketDownloadAssetsStatus::AlreadyDownloaded);
        }
        // Runs for a finished and an unfinished download alike. Naming the type keeps the
        // completion notice, created just before, from being the one closed.
        popups.DestroyPopup<PreDownloadAssetsPopup>();
    };
    PopupDirector::Instance().CreatePopup<PreDownloadAssetsPopupPresenter>(
        DownloadAssetsParam{DownloadAssetsParam::DownloadType::PreDownload, liveEvent->AssetCode, onFinished});
}

void LiveEventTicketItemDetailController::EnterEvent() {
    // Goes straight on when no microphone test is needed or the permission is already there;
    // CheckVoice tells these two cases apart again.
    if (!liveEvent->ShouldCheckMicTest() || MicPermission::HasPermission()) return CheckVoice();
    // The explanation depends on the event: talks have a text of their own, and any other event
    // that needs the microphone gets the send-off one.
    const bool isTalk = liveEvent->EventType == EventType::TALK;
    PopupDirector::Instance().CreatePopup(
        {.Body = isTalk ? TALK_NEEDS_MIC : SEND_OFF_NEEDS_MIC, .ButtonLabel1 = "OK", .Action1 = [self = Ref(this)] {
             // The system is asked only after the user has read the explanation and tapped OK.
             // First ends the subscription after one answer, so CheckVoice cannot be started twice
             // by one request.
             MicPermission::RequestAsObservable().First().Subscribe([self](MicPermission::Result result) {
                 // A refusal ends here without a word; the user can tap Enter again.
                 const bool allowed =
                     result == MicPermission::Result::AlreadyPermitted || result == MicPermission::Result::Permitted;
                 if (allowed && self) self->CheckVoice();
             });
         }});
}

void LiveEventTicketItemDetailController::CheckVoice() {
    // Events without a microphone test pass through here to the enter popup without seeing the
    // introduction.
    if (!liveEvent->ShouldCheckMicTest()) return HandOver();
    PopupDirector::Instance().CreatePopup(
        {.Body = VOICE_CHECK_INTRODUCTION, .ButtonLabel1 = "OK", .Action1 = [self = Ref(this)] {
             // The card may have gone while the introduction was open, in which case no check is
             // started.
             if (!self) return;
             PopupDirector::Instance().CreatePopup<VoiceCheckPopupPresenter>(
                 VoiceCheckPopupPresenter::Param{[self](VoiceCheckPopupPresenter::VoiceCheckResult result) {
                     if (self) self->OnVoiceChecked(result);
                 }});
         }});
}

void LiveEventTicketItemDetailController::OnVoiceChecked(VoiceCheckPopupPresenter::VoiceCheckResult result) {
    using enum VoiceCheckPopupPresenter::VoiceCheckResult;
    // Logged before the switch, so failures and retries are recorded as well as successful checks.
    Analytics::LogMicCheck(ToString(result));
    auto& popups = PopupDirector::Instance();
    switch (result) {
        case Failed:
            return popups.DestroyAllPopup();
        case Succeeded:
        // A skipped check admits the user just as a successful one does.
        case Skipped:
            // The check stays open behind the enter popup until that has opened.
            return HandOver();
        case Retry:
            // Closes a popup before the introduction opens again, so repeated attempts do not pile
            // up.
            popups.DestroyPopup();
            return CheckVoice();
        case BackToHome:
            // The popup is closed before the page changes, so it does not stay on top of the
            // ticket list.
            popups.DestroyPopup();
            UserMainPageManager::Instance->ChangePage<TicketPagePresenter>();
            return;
    }
}

namespace {

// Takes its parameter by value, since HandOver passes a temporary that would be gone when the
// coroutine resumes. It is a free function, so nothing in it refers to the controller after a
// suspension.
Routine OpenEnterPopupClosingTheCheck(EnterEventPopupPresenter::Param param) {
    auto& popups = PopupDirector::Instance();
    try {
        co_await popups.CreatePopup<EnterEventPopupPresenter>(param);
    } catch (...) {
        // The enter popup has shown its error; the finished check must not stay behind it.
        popups.DestroyPopup<VoiceCheckPopup>();
        // Rethrown so that the failure still reaches whoever runs the routine; this handler only
        // tidies up.
        throw;
    }
    // Also reached for events that had no voice check, where there is no such popup to close.
    popups.DestroyPopup<VoiceCheckPopup>();
}

}  // namespace

void LiveEventTicketItemDetailController::HandOver() {
    // The popup blocks the card from the moment it is asked for, so a second tap cannot open another. It runs on the
    // director, since the page may go while the popup opens.
    PopupDirector::Instance().StartRoutine(
        OpenEnterPopupClosingTheCheck({liveEvent->Id, liveEvent->EventType, liveEvent->EventScheduleId()}));
}

}  // namespace selvik
