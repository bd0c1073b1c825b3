#pragma once

#include <memory>

#include "core/broker/broker_message.h"
#include "live/comments/live_comment_log_node_data.h"
#include "platform/scene/component.h"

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

    /// Called by the in-game interface when it shows the interaction controls.
    void Init();
};

}  // namespace selvik
