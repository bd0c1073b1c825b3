#pragma once

#include "api/models/event_status.h"

namespace selvik {

/// One member of an event's audience.
struct Audience {
    int PlayerId = 0;
    /// The member's serial number in the event.
    int Number = 0;
    std::string IconUrl;
    std::string Nickname;
    std::string NicknameKana;
    std::string TwitterName;
};

struct AudienceMapper {
    static Audience Map(const api::SelvikAudience& member);
    static std::vector<Audience> Map(const api::List<api::SelvikAudience>& members);
};

}  // namespace selvik
