#pragma once

#include <string>

#include "core/broker/broker_message.h"
#include "core/popups/base_popup.h"

namespace selvik {

/// The choice of a gift's price, opened by the comment bar's gift button without a parameter.
class LiveGiftPriceSelectPopupPresenter : public BasePopupPresenter {
public:
    std::string TemplatePath() const override { return "Popup/LiveGiftPriceSelectPopup"; }
    Task<bool> Init(Ref<BasePopup> view, IParam param) override;
};

/// The text of a gift comment, and its sending.
class LiveGiftCommentInputPopup : public BasePopup {
public:
    struct OnSendGiftComment : BrokerMessage<OnSendGiftComment> {};
    struct OnClickedClose : BrokerMessage<OnClickedClose> {};
    /// When the popup is destroyed.
    struct OnClosed : BrokerMessage<OnClosed> {};

    /// What the comment bar and this popup share of the text being typed.
    static inline std::string NowInputComment;
};

}  // namespace selvik
