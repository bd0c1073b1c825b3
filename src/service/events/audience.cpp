/*
 * Copies audience members from the service's model, with zero or empty text for absent fields.
 */
#include "service/events/audience.h"

namespace selvik {

Audience AudienceMapper::Map(const api::SelvikAudience& member) {
    return {.PlayerId = member.PlayerId.value_or(0),
            .Number = member.Number.value_or(0),
            .IconUrl = member.IconUrl.value_or(""),
            .Nickname = member.Nickname.value_or(""),
            .NicknameKana = member.NicknameKana.value_or(""),
            .TwitterName = member.TwitterName.value_or("")};
}

// An absent list gives an empty vector. No member is skipped, so the order and the count stay
// those of the reply.
std::vector<Audience> AudienceMapper::Map(const api::List<api::SelvikAudience>& members) {
    std::vector<Audience> audience;
    if (members)
        for (const auto& member : *members) audience.push_back(Map(member));
    return audience;
}

}  // namespace selvik
