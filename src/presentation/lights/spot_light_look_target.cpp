/*
 * Turns each rig towards this object every frame, skipping rigs that lack either part.
 */
#include "presentation/lights/spot_light_look_target.h"

namespace selvik {

void SpotLightLookTarget::OnUpdate() {
    const Vec3 target = GetTransform().Position();
    for (const auto& rig : spotLights) {
        auto* junction = rig ? rig->Find("spjunctionY") : nullptr;
        auto* lens = junction ? junction->Find("splightlensX") : nullptr;
        if (!lens) continue;
        const Vec3 way = target - lens->transform.Position();
        junction->transform.SetLocalRotation(AngleAxis(glm::degrees(std::atan2(-way.x, -way.z)), UP));
        // Measured from straight down: a target right below gives 0 degrees, one 3 below and 3
        // aside gives 45.
        lens->transform.SetLocalRotation(AngleAxis(glm::degrees(std::atan2(std::hypot(way.x, way.z), -way.y)), RIGHT));
    }
}

}  // namespace selvik
