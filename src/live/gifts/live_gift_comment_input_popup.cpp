/*
 * Takes the text of a gift comment and sends it with the chosen price. Init wires the buttons and
 * the field, restores the shared text and follows the operators' lock; SendGiftComment then runs
 * one request at a time, guarded by `isSending`. A reply clears the text, saves the new balance,
 * publishes the comment and closes the popup. An error frees the buttons and hands the error
 * controller a callback that sends the same text again.
 */
#include "live/gifts/live_gift_comment_input_popup.h"

#include <string_view>

#include "core/download/texture_downloader.h"
#include "core/loading/loading_director.h"
#include "core/popups/popup_director.h"
#include "core/visit/in_game_option.h"
#include "live/comment_log/live_toaster.h"
#include "live/comments/live_comment_input_ui.h"
#include "live/comments/send_error_controllers.h"
#include "live/comments/text_util.h"
#include "live/gifts/send_gift_comment_use_case.h"
#include "live/room_status/room_status_controller.h"
#include "service/coins/point_balance.h"
#include "service/session/user.h"
#include "service/wiring/implements_factory.h"

namespace selvik {
namespace {

/// Nothing, or only spaces and line breaks, the ideographic space included.
bool IsBlank(std::string_view text) {
    constexpr std::string_view IDEOGRAPHIC_SPACE = "\u3000";
    while (!text.empty()) {
        if (text.starts_with(IDEOGRAPHIC_SPACE)) {
            // This space is three bytes long in UTF-8, so it is compared and removed as a whole.
            text.remove_prefix(IDEOGRAPHIC_SPACE.size());
        } else if (text[0] == ' ' || (text[0] >= '\t' && text[0] <= '\r')) {
            text.remove_prefix(1);
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

Task<bool> LiveGiftCommentInputPopupPresenter::Init(Ref<BasePopup> view, IParam param) {
    const int price = param.Get<Param>().SelectedCoin;
    view->As<LiveGiftCommentInputPopup>().Init(std::to_string(price), price);
    co_await NextFrame();
    co_return true;
}

void LiveGiftCommentInputPopup::Init(std::string priceText, int price) {
    coinText->SetText(std::move(priceText));
    giftCoin = price;
    sendGiftCommentUseCase = ImplementsFactory::Create<ISendGiftCommentUseCase>();
    addCommentDataUseCase = ImplementsFactory::Create<IAddCommentDataUseCase>();

    closeButton->Clicks().Subscribe([this] { KeepTextAndClose(true); }).AddTo(*this);
    backButton->Clicks().Subscribe([this] { KeepTextAndClose(false); }).AddTo(*this);
    sendButton->Clicks().Subscribe([this] { SendGiftComment(commentInputField->Text()); }).AddTo(*this);
    commentInputField->EditEnds().Subscribe([this](const std::string& text) { ShowConfirmation(text); }).AddTo(*this);
    ShowUserIcon();

    validator = commentInputField->AddValidator([](char16_t unit, int position) {
        const char16_t shown = TextUtil::ValidateChar(unit);
        // At position 47 the unit goes on as ValidateChar returned it; at 48 it is refused and the
        // toast appears.
        if (position < COMMENT_LIMIT) return shown;
        LiveToaster::RegisterToasterMessage::Instance("文字数制限を超えています",
                                                      LiveToaster::DisplayPosition::TopCenter)
            .PublishGlobal();
        return TextEditor::REFUSED;
    });

    commentInputField->SetText(NowInputComment);
    // Called directly so that the confirmation fits the restored text at once, without waiting for
    // an edit to end.
    ShowConfirmation(NowInputComment);

    // Read once here, because the message below tells only of later changes and the room may be
    // locked already.
    isLockedByOperator = RoomStatusController::IsDisableInteractionButton();
    RoomStatusController::OnReceiveDisableInteractionUi::ReceiveGlobal([this](const auto& message) {
        isLockedByOperator = message.DisableInteractionUi();
        UpdateButtons();
    }).AddTo(*this);
    UpdateButtons();
}

void LiveGiftCommentInputPopup::OnDestroy() {
    // The validator is not bound with AddTo as the other subscriptions are, so it has to be
    // disposed by hand.
    validator.Dispose();
    OnClosed().PublishGlobal();
}

// Both buttons keep the text for the next Init and close this popup; only with `closesPrices` does
// the message go out on which the price popup closes too.
void LiveGiftCommentInputPopup::KeepTextAndClose(bool closesPrices) {
    if (isSending) return;
    NowInputComment = commentInputField->Text();
    PopupDirector::Instance().DestroyPopupStep(this);
    if (closesPrices) OnClickedClose().PublishGlobal();
}

void LiveGiftCommentInputPopup::ShowConfirmation(const std::string& text) { confirmText->SetActive(!IsBlank(text)); }

void LiveGiftCommentInputPopup::ShowUserIcon() {
    const auto& user = ImplementsFactory::Create<IGetUserUseCase>()->Execute({}).Get();
    // Without an uploaded icon, or when the download fails, the image is left as the template has
    // it.
    if (!user || !user->IsIconUploaded()) return;
    TextureDownloader::DownloadIcon(user->IconUrlLarge)
        .Subscribe(
            [this](const std::shared_ptr<Texture>& icon) {
                userIcon->SetTexture(icon);
                userIcon->Owner().SetActive(true);
            },
            [](const std::exception_ptr&) {})
        .AddTo(*this);
}

void LiveGiftCommentInputPopup::SendGiftComment(std::string text) {
    if (isSending) return;
    isSending = true;
    UpdateButtons();
    LoadingDirector::Instance().ShowLoading();

    const auto* option = InGameOptionObject::Option();
    const int eventId = option ? option->EventID : 0;
    const auto onReply = [this](const GiftCommentReply& reply) {
        const auto& [comment, balance] = reply;
        // The shared copy has to go along with the field's, or the next popup would restore a text
        // that was already sent.
        NowInputComment.clear();
        commentInputField->SetText("");
        PointBalanceCache::Instance().SavePointBalance(PointBalanceMapper::Map(balance));
        LiveCommentInputUI::OnSendComment::Instance(addCommentDataUseCase->Execute(comment)).PublishGlobal();
        // `isSending` stays true after a reply, so another press cannot send the gift twice while
        // the popup goes.
        PopupDirector::Instance().DestroyPopupStep(this);
        OnSendGiftComment().PublishGlobal();
    };
    const auto onError = [this, text](const std::exception_ptr& error) {
        // Cleared before the error controller starts, because a retry enters SendGiftComment
        // again, which returns at once while this is set.
        isSending = false;
        UpdateButtons();
        GiftCommentSendErrorController::StartErrorHandle(error, [self = Ref(this), text] {
            if (self) self->SendGiftComment(text);
        });
    };
    sendGiftCommentUseCase->Execute({eventId, text, giftCoin})
        .Finally([] { LoadingDirector::Instance().HiddenLoading(); })
        .Subscribe(onReply, onError)
        .AddTo(*this);
}

void LiveGiftCommentInputPopup::UpdateButtons() {
    sendButton->SetInteractable(!isSending && !isLockedByOperator);
    closeButton->SetInteractable(!isSending);
    backButton->SetInteractable(!isSending);
}

}  // namespace selvik
