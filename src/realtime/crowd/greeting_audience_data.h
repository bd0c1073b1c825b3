#pragma once

#include <cstdint>
#include <string>

namespace selvik {

/// One fan of a greeting's audience list.
struct GreetingAudienceData {
    /// Player 0 marks an empty place in the list, whatever the rest holds.
    bool IsEmpty() const { return playerID == 0; }

    std::int32_t serialNumber = 0;
    std::uint32_t playerID = 0;
    std::string userName;
    std::string userNameRuby;
    std::string image_url;
};

}  // namespace selvik
