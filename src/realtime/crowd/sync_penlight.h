#pragma once

#include "platform/room/zrk_behaviour.h"
#include "realtime/crowd/audience_manager.h"

namespace selvik {

/// Hands the room's penlight colour weights to the crowd.
class SyncPenlight : public ZrkBehaviour {
public:
    /// One weight for each colour of the table, in its order.
    void recvPenlightParam(const std::vector<std::int32_t>& data);

private:
    Ref<AudienceManager> audienceManager;

    SELVIK_FIELDS(SyncPenlight, Component, audienceManager)
};

}  // namespace selvik
