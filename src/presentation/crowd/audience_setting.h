#pragma once

#include "presentation/crowd/audience_group.h"

namespace selvik {

/// `Default` only asks for the kind that the settings name.
enum class AudienceType { Default = -1, AnimationTexture = 0, JobSystem = 1 };
SELVIK_ENUM(AudienceType, Default, AnimationTexture, JobSystem)

struct AudienceSetting {
    static constexpr char CUSTOMIZED_AUDIENCE_ASSET_PATH[] = "ScriptableObjects/Audience/AudienceSetting";
    static constexpr char DEFAULT_ASSET_PATH[] = "ScriptableObjects/DefaultAudienceSetting";

    /// Not yet initialised. `jobCount` concerns only the job crowd.
    std::unique_ptr<IAudienceGroup> CreateGroup(AudienceType type, int jobCount) const;

    AudienceType audienceType = AudienceType::JobSystem;
    std::shared_ptr<Template> mobAudienceTemplate;
    std::shared_ptr<Template> audienceWithNameTemplate;
    std::shared_ptr<Template> audienceWithJobSystemTemplate;
    int audienceCountWithName = 50;
    int audienceCountTotal = 100;

    SELVIK_DATA(AudienceSetting, audienceType, mobAudienceTemplate, audienceWithNameTemplate,
                audienceWithJobSystemTemplate, audienceCountWithName, audienceCountTotal)
};

/// The seats that are handed to players as they join.
struct AudienceRepositionData {
    struct AudienceTransform {
        Vec3 position{0};
        /// Euler angles.
        Vec3 rotation{0};

        SELVIK_DATA(AudienceTransform, position, rotation)
    };

    std::vector<AudienceTransform> audienceTransformData;

    SELVIK_DATA(AudienceRepositionData, audienceTransformData)
};

}  // namespace selvik
