/*
 * Runs the comment bar: typing, sending, the gift button and the switch between fixed phrases and
 * stamps. `Init` wires the widgets and may run again, as it drops its earlier subscriptions first.
 * A send starts the cool time, waits for the reply, stores the row and then announces it. Blocking
 * has one observable state, fed by the cool-time messages and by the operator's lock, and a
 * separate flag remembers the lock so that the end of a cool time does not lift it.
 */
#include "live/comments/live_comment_input_ui.h"

#include <algorithm>
#include <utility>

#include "core/download/texture_downloader.h"
#include "core/popups/popup_director.h"
#include "core/visit/in_game_option.h"
#include "live/comment_log/live_toaster.h"
#include "live/comments/send_error_controllers.h"
#include "live/comments/text_util.h"
#include "live/controls/ui_on_off_switcher.h"
#include "live/gifts/live_gift_popups.h"
#include "live/room_status/room_status_controller.h"
#include "platform/input/input.h"
#include "platform/streams/timers.h"
#include "platform/text/unicode.h"
#include "service/analytics/analytics.h"
#include "service/wiring/implements_factory.h"

namespace selvik {
namespace {

// True for empty text as well, since no character fails the test. Working on code points and
// Unicode categories also catches spaces such as the ideographic U+3000.
bool IsBlank(const std::string& text) {
    return std::ranges::all_of(Unicode::ToCodePoints(text), [](char32_t c) {
        using Unicode::Category;
        const auto category = Unicode::CategoryOf(c);
        return c == U'\t' || c == U'\n' || c == U'\r' || category == Category::Zs || category == Category::Zl ||
               category == Category::Zp;
    });
}

}  // namespace

void LiveCommentInputUI::OnCreate() {
    sendCommentUseCase = ImplementsFactory::Create<ISendCommentUseCase>();
    addCommentDataUseCase = ImplementsFactory::Create<IAddCommentDataUseCase>();
    getCachedUserUseCase = ImplementsFactory::Create<IGetUserUseCase>();
}

int LiveCommentInputUI::EventId() const {
    const auto* option = InGameOptionObject::Option();
    // Without in-game options the event id is 0.
    return option ? option->EventID : 0;
}

void LiveCommentInputUI::Init() {
    disposables.Dispose();
    // Both lists are set up before the end of this method publishes a cool-time message, so that
    // they are ready for it.
    liveFixedPhraseListUi->Init();
    liveStampListUi->Init();
    liveFixedPhraseListUi->Owner().SetActive(true);
    isShowingFixedPhraseList = true;
    toggleIcon->SetName(stampButtonSprite);

    // The icon is optional: if the user has none or the download fails, the bar works on without
    // it.
    if (const auto user = getCachedUserUseCase->Execute({}).Get(); user && user->IsIconUploaded()) {
        TextureDownloader::DownloadIcon(user->IconUrlLarge)
            .Subscribe(
                [this](const std::shared_ptr<Texture>& icon) {
                    userIcon->SetTexture(icon);
                    // Until then the bar shows the icon font's figure behind it.
                    userIcon->Owner().SetActive(true);
                },
                [](const std::exception_ptr&) {})
            .AddTo(disposables);
    }

    giftButton->Clicks()
        .Subscribe([] { (void)PopupDirector::Instance().CreatePopup<LiveGiftPriceSelectPopupPresenter>(); })
        .AddTo(disposables);
    cancelCommentButton->Clicks().Subscribe([this] { commentInputField->SetText(""); }).AddTo(disposables);
    sendButton->Clicks().Subscribe([this] { SendComment(); }).AddTo(disposables);
    // The keyboard's own send key, as on a phone.
    commentInputField->Submits().Subscribe([this](const std::string&) { SendComment(); }).AddTo(disposables);
    openStampOrFixedPhraseButton->Clicks().Subscribe([this] { ToggleList(); }).AddTo(disposables);

    shouldBlockInput.Subscribe([this](bool blocked) { ApplyBlockState(blocked); }).AddTo(disposables);

    // The field gives its text at once on subscribing too; that is no typing, so it must not mark the keyboard up,
    // or the first tap on the venue would be taken for the one that puts the keyboard away.
    commentInputField->Values()
        .Subscribe([this, isCurrentText = true](const std::string& text) mutable {
            cancelCommentButton->Owner().SetActive(!text.empty());
            UpdateSendButton();
            // The draft is shared with the gift popup, which may change it; the text is copied
            // back into the field when that popup closes.
            LiveGiftCommentInputPopup::NowInputComment = text;
            // The exchange gives true for the first value and false afterwards, so only later
            // values mark the keyboard as up.
            if (uiOnOffSwitcher && !std::exchange(isCurrentText, false)) uiOnOffSwitcher->VisibleKeyboard = true;
        })
        .AddTo(disposables);

    validator.Dispose();
    validator = commentInputField->AddValidator([](char16_t unit, int position) {
        // Positions from 0 to `WORD_LIMIT` - 1 are accepted. A character beyond them is refused
        // with a toast, and the rest are left to `ValidateChar`.
        if (position >= WORD_LIMIT) {
            LiveToaster::RegisterToasterMessage::Instance(TEXT_WORD_LIMIT, LiveToaster::DisplayPosition::TopCenter)
                .PublishGlobal();
            return TextEditor::REFUSED;
        }
        return TextUtil::ValidateChar(unit);
    });

    commentInputField->EditEnds()
        .Subscribe([this](const std::string& text) {
            LiveGiftCommentInputPopup::NowInputComment = text;
            // A press elsewhere ends the edit before its tap lands: the flag stays for the interface, which then
            // takes that tap for the one that put the keyboard away. The keyboard's own key clears it at once.
            if (uiOnOffSwitcher && !Input::IsHeld()) uiOnOffSwitcher->VisibleKeyboard = false;
        })
        .AddTo(disposables);
    commentInputField->EditBegins()
        .Subscribe([this] {
            if (uiOnOffSwitcher) uiOnOffSwitcher->VisibleKeyboard = true;
        })
        .AddTo(disposables);

    LiveGiftCommentInputPopup::OnClosed::ReceiveGlobal([this](const auto&) {
        commentInputField->SetText(LiveGiftCommentInputPopup::NowInputComment);
    }).AddTo(disposables);

    OnEnterCoolTimeMessage::ReceiveGlobal([this](const auto&) { shouldBlockInput.Set(true); }).AddTo(disposables);
    OnExitCoolTimeMessage::ReceiveGlobal([this](const auto&) { shouldBlockInput.Set(false); }).AddTo(disposables);
    RoomStatusController::OnReceiveDisableInteractionUi::ReceiveGlobal([this](const auto& message) {
        UpdateDisableState(message.DisableInteractionUi());
    }).AddTo(disposables);

    // Clears what an earlier `Init` may have left behind. The operator's state is applied last, so
    // that a lock already in force wins over this reset.
    shouldBlockInput.Set(false);
    commentInputField->SetText("");
    UpdateDisableState(RoomStatusController::IsDisableInteractionButton());
}

// The placeholder has three cases: the normal prompt when open, the closing words under the
// operator's lock, and the request to wait during a plain cool time.
void LiveCommentInputUI::ApplyBlockState(bool blocked) {
    commentInputField->SetInteractable(!blocked);
    giftButton->SetInteractable(!blocked);
    UpdateSendButton();
    commentInputField->SetPlaceholder(!blocked                     ? TEXT_INPUT_COMMENT
                                      : shouldBlockInputByOperator ? TEXT_THANK_YOU_FOR_COMING
                                                                   : TEXT_PLEASE_WAIT);
}

void LiveCommentInputUI::UpdateSendButton() {
    // Depends on both the block and the text, so it is worked out again whenever either changes.
    sendButton->SetInteractable(!shouldBlockInput.Get() && !commentInputField->Text().empty());
}

// Locking publishes the enter message, and the timer it starts ends without an exit message
// because the flag is set. The lock therefore outlasts the cool time, until a call with false
// publishes the exit.
void LiveCommentInputUI::UpdateDisableState(bool disableInteractionUi) {
    shouldBlockInputByOperator = disableInteractionUi;
    // The placeholder reads the operator's flag, so it changes first; a change of the flag alone still shows.
    shouldBlockInput.SetAndNotify(disableInteractionUi);
    openStampOrFixedPhraseButton->SetInteractable(!disableInteractionUi);
    if (disableInteractionUi) {
        EnterCoolTime();
    } else {
        OnExitCoolTimeMessage::Instance().PublishGlobal();
    }
}

void LiveCommentInputUI::EnterCoolTime() {
    OnEnterCoolTimeMessage::Instance().PublishGlobal();
    // A new cool time replaces the running timer; otherwise the older one would end the block too
    // early.
    coolTimeDisposable.Dispose();
    coolTimeDisposable = Timer(coolTimeDuration).Subscribe([this] {
        coolTimeDisposable = {};
        // The lock is read when the timer fires, not when it starts, so one that arrives in
        // between still counts.
        if (!shouldBlockInputByOperator) OnExitCoolTimeMessage::Instance().PublishGlobal();
    });
    coolTimeDisposable.AddTo(*this);
}

void LiveCommentInputUI::SendComment() {
    const std::string text = commentInputField->Text();
    // The send button tests only for empty text, and the keyboard's key does not go through the
    // button, so blocks and blank text are tested here for both.
    if (shouldBlockInput.Get() || IsBlank(text)) return;
    // The block goes up before the request, so a second tap right after the first stops at the
    // test above.
    EnterCoolTime();
    Analytics::LogComment(EventId(), Analytics::CommentType::Free);
    // The subscription belongs to the component and not to `disposables`, so another `Init` does
    // not drop a reply that is on its way.
    sendCommentUseCase->Execute({EventId(), text})
        .Subscribe(
            [this](const api::SelvikComment& comment) {
                // The row goes into the store before the message below, because the log reads the
                // store again when that message comes. In the other order it would refresh without
                // the new row.
                const auto row = addCommentDataUseCase->Execute(comment);
                commentInputField->SetText("");
                OnSendComment::Instance(row).PublishGlobal();
            },
            [this](const std::exception_ptr& error) {
                // The text stays in the field for another try.
                CommentSendErrorController::StartErrorHandle(error);
                // After a failure the user may try again at once, without waiting for the timer,
                // unless the operator's lock holds.
                if (!shouldBlockInputByOperator) OnExitCoolTimeMessage::Instance().PublishGlobal();
            })
        .AddTo(*this);
}

// The icon stands for the list that the next tap opens: with the phrases showing, a tap brings up
// the stamps and the icon changes to the phrase sprite. The flag flips last because the lines
// before it read the old value.
void LiveCommentInputUI::ToggleList() {
    liveStampListUi->Owner().SetActive(isShowingFixedPhraseList);
    liveFixedPhraseListUi->Owner().SetActive(!isShowingFixedPhraseList);
    toggleIcon->SetName(isShowingFixedPhraseList ? fixedPhraseButtonSprite : stampButtonSprite);
    isShowingFixedPhraseList = !isShowingFixedPhraseList;
}

void LiveCommentInputUI::OnDestroy() {
    validator.Dispose();
    disposables.Dispose();
    coolTimeDisposable.Dispose();
    // The stamp list is a separate object and may already be gone, hence the test.
    if (liveStampListUi) liveStampListUi->Dispose();
}

}  // namespace selvik
