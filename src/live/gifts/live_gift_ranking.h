#pragma once

#include <vector>

#include "core/broker/broker_message.h"
#include "platform/scene/component.h"
#include "service/events/live_event_repository.h"

namespace selvik {

/// The icons of the ten top givers, in rank order, sliding to their places on every new ranking.
class LiveGiftRanking : public Component {
public:
    /// A new ranking from the room, rank 1 first.
    struct OnReceiveGiftRanking : BrokerMessage<OnReceiveGiftRanking, std::vector<GiftRankingUserInfo>> {};

    /// Called by the in-game interface when it shows the interaction controls.
    void Init();
};

}  // namespace selvik
