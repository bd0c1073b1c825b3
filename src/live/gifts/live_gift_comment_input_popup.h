#pragma once

#include <memory>
#include <string>

#include "core/broker/broker_message.h"
#include "core/popups/base_popup.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/widgets/button.h"
#include "platform/ui/widgets/text_field.h"

namespace selvik {

class IAddCommentDataUseCase;
class ISendGiftCommentUseCase;

/// The text of a gift comment at a chosen price, on top of the price popup.
class LiveGiftCommentInputPopupPresenter final : public BasePopupPresenter {
public:
    struct Param {
        static Param Create(int selectedCoin) { return {selectedCoin}; }

        int SelectedCoin = 0;
    };

    std::string TemplatePath() const override { return "Popup/LiveGiftCommentInputPopup"; }
    Task<bool> Init(Ref<BasePopup> view, IParam param) override;
};

/// The text of a gift comment, and its sending.
class LiveGiftCommentInputPopup : public BasePopup {
public:
    /// Characters from this place on are refused, so that typing at the end stops there.
    static constexpr int COMMENT_LIMIT = 48;

    struct OnSendGiftComment : BrokerMessage<OnSendGiftComment> {};
    struct OnClickedClose : BrokerMessage<OnClickedClose> {};
    /// When the popup is destroyed.
    struct OnClosed : BrokerMessage<OnClosed> {};

    /// What the comment bar and this popup share of the text being typed.
    static inline std::string NowInputComment;

    void Init(std::string priceText, int price);

private:
    void OnDestroy() override;

    void KeepTextAndClose(bool closesPrices);
    void ShowConfirmation(const std::string& text);
    void ShowUserIcon();
    void SendGiftComment(std::string text);
    /// Send only while neither a sending runs nor the operators lock the interface; back and close only while no
    /// sending runs, so that the coins of a sent gift are never left without their answer.
    void UpdateButtons();

    Ref<Label> coinText;
    Ref<SceneObject> confirmText;
    Ref<Button> closeButton;
    Ref<Button> backButton;
    Ref<Button> sendButton;
    Ref<TextField> commentInputField;
    Ref<Image> userIcon;

    int giftCoin = 0;
    std::shared_ptr<ISendGiftCommentUseCase> sendGiftCommentUseCase;
    std::shared_ptr<IAddCommentDataUseCase> addCommentDataUseCase;
    /// Kept apart: the room's lock can lift while a gift is on its way, which must not free Send.
    bool isSending = false;
    bool isLockedByOperator = false;
    Subscription validator;

    SELVIK_FIELDS(LiveGiftCommentInputPopup, BasePopup, coinText, confirmText, closeButton, backButton, sendButton,
                  commentInputField, userIcon)
};

}  // namespace selvik
