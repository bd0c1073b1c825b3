#pragma once

#include <memory>
#include <string>

#include "core/broker/broker_message.h"
#include "live/comments/comment_use_cases.h"
#include "live/comments/live_comment_log_node_data.h"
#include "live/comments/live_fixed_phrase_list_ui.h"
#include "live/comments/live_stamp_list_ui.h"
#include "live/controls/ui_on_off_switcher.h"
#include "platform/scene/component.h"
#include "platform/streams/observable_value.h"
#include "platform/ui/icon.h"
#include "platform/ui/image.h"
#include "platform/ui/widgets/button.h"
#include "platform/ui/widgets/text_field.h"
#include "service/session/user.h"

namespace selvik {

/// The comment bar of the in-game interface: the text field, send and clear, the user's icon, the gift button and the
/// toggle between the fixed phrases and the stamps.
class LiveCommentInputUI : public Component {
public:
    /// After the user's own comment, phrase, stamp or gift comment entered the log.
    struct OnSendComment : BrokerMessage<OnSendComment, std::shared_ptr<LiveCommentLogNodeData>> {};
    /// After another user's comment, gift comment or stamp entered the log.
    struct OnReceiveComment : BrokerMessage<OnReceiveComment, std::shared_ptr<LiveCommentLogNodeData>> {};
    /// Block or unblock every comment input: the bar, both lists and their buttons.
    struct OnEnterCoolTimeMessage : BrokerMessage<OnEnterCoolTimeMessage> {};
    struct OnExitCoolTimeMessage : BrokerMessage<OnExitCoolTimeMessage> {};

    static constexpr double coolTimeDuration = BaseLiveButtonListUI::COOL_TIME_DURATION;
    /// In UTF-16 units, as the field counts.
    static constexpr int WORD_LIMIT = 48;
    static constexpr const char* TEXT_INPUT_COMMENT = "コメントを入力（48文字まで）";
    static constexpr const char* TEXT_PLEASE_WAIT = "少しお待ち下さい";
    static constexpr const char* TEXT_THANK_YOU_FOR_COMING = "ご来場ありがとうございました";
    static constexpr const char* TEXT_WORD_LIMIT = "文字数制限を超えています";

    /// Called by the in-game interface when it shows the interaction controls.
    void Init();

    bool ShouldBlockInput() const { return shouldBlockInput.Get(); }
    bool IsShowingFixedPhraseList() const { return isShowingFixedPhraseList; }

private:
    void OnCreate() override;
    void OnDestroy() override;

    void SendComment();
    void ToggleList();
    /// The operator's lock: true while the room disables the interaction interface.
    void UpdateDisableState(bool disableInteractionUi);
    void EnterCoolTime();
    void ApplyBlockState(bool blocked);
    void UpdateSendButton();
    int EventId() const;

    Ref<Button> sendButton;
    Ref<Button> giftButton;
    Ref<Button> cancelCommentButton;
    Ref<Button> openStampOrFixedPhraseButton;
    Ref<TextField> commentInputField;
    Ref<Image> userIcon;
    Ref<LiveFixedPhraseListUI> liveFixedPhraseListUi;
    Ref<LiveStampListUI> liveStampListUi;
    /// The toggle's icon: the stamps' while the phrases show, and the phrases' while the stamps show.
    Ref<Icon> toggleIcon;
    IconName stampButtonSprite{"emoticon"};
    IconName fixedPhraseButtonSprite{"message-text-outline"};
    /// Set by the in-game interface, which needs to know while the touch keyboard is up.
    Ref<UIOnOffSwitcher> uiOnOffSwitcher;

    std::shared_ptr<ISendCommentUseCase> sendCommentUseCase;
    std::shared_ptr<IAddCommentDataUseCase> addCommentDataUseCase;
    std::shared_ptr<IGetUserUseCase> getCachedUserUseCase;
    CompositeDisposable disposables;
    Subscription validator;

    ObservableValue<bool> shouldBlockInput{false};
    bool shouldBlockInputByOperator = false;
    Subscription coolTimeDisposable;
    bool isShowingFixedPhraseList = true;

    SELVIK_FIELDS(LiveCommentInputUI, Component, sendButton, giftButton, cancelCommentButton,
                  openStampOrFixedPhraseButton, commentInputField, userIcon, liveFixedPhraseListUi, liveStampListUi,
                  toggleIcon, stampButtonSprite, fixedPhraseButtonSprite, uiOnOffSwitcher)
};

}  // namespace selvik
