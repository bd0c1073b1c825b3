/*
 * Chooses the crowd implementation and passes it the templates and seat counts.
 */
#include "presentation/crowd/audience_setting.h"

#include "presentation/crowd/job_crowd.h"
#include "presentation/crowd/shader_crowd.h"

namespace selvik {

std::unique_ptr<IAudienceGroup> AudienceSetting::CreateGroup(AudienceType type, int jobCount) const {
    // `Default` is replaced by the configured type first. Whatever is then not `AnimationTexture`
    // gets the job crowd.
    if ((type == AudienceType::Default ? audienceType : type) != AudienceType::AnimationTexture)
        return std::make_unique<AudienceGroupJobSystem>(audienceWithJobSystemTemplate, audienceCountTotal, jobCount);
    // Named seats are part of the total: 100 with 50 named leaves 50 for the mob template.
    return std::make_unique<AudienceGroupAnimationTexture>(audienceWithNameTemplate, audienceCountWithName,
                                                           mobAudienceTemplate,
                                                           audienceCountTotal - audienceCountWithName);
}

}  // namespace selvik
