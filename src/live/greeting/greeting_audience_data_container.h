#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "live/greeting/greeting_mode.h"
#include "presentation/viewer/greeting_param.h"
#include "realtime/crowd/greeting_audience_data.h"

namespace selvik {

/// What every state of one greeting shares: the mode, the user's place in the queue, the queue as the service
/// reported it and the venue's greeting places.
class GreetingAudienceDataContainer {
public:
    GreetingMode greetingMode = GreetingMode::SendOff;

    /// -1, with an error line, before it was set.
    int MySerialNumber() const;
    void SetMySerialNumber(int number) { serialNumber = number; }

    const std::vector<GreetingAudienceData>& GreetingAudiences() const { return audiences; }
    void ReplaceAll(std::vector<GreetingAudienceData> entries);

    /// The user's own entry: the first with this client's player id, or an empty one while there is none.
    const GreetingAudienceData& MyData();

    /// The venue's, from "ScriptableObjects/GreetingParams/<scene file>GreetingParam", loaded on first use. A venue
    /// without one gets all places at the origin, with an error line.
    const GreetingParam& greetingParam();

private:
    std::optional<int> serialNumber;
    std::vector<GreetingAudienceData> audiences;
    GreetingAudienceData cachedMyData;
    std::shared_ptr<GreetingParam> param;
};

}  // namespace selvik
