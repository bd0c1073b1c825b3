/*
 * Passes the received weights on unchanged, and drops them while no audience manager is set.
 */
#include "realtime/crowd/sync_penlight.h"

namespace selvik {

void SyncPenlight::recvPenlightParam(const std::vector<std::int32_t>& data) {
    if (audienceManager) audienceManager->SetPenlightData(data);
}

}  // namespace selvik
