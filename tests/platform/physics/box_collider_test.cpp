/*
 * Casts rays from near the origin along z into a row of boxes and checks which is hit first, where
 * and how far away, and that range, layer mask, disabled colliders and destroyed objects are
 * respected.
 */
#include "platform/physics/box_collider.h"

#include "support/near.h"
#include "support/scene_files.h"

namespace selvik {
namespace {

TEST(RayCasts, FindTheNearestBoxInRangeAndMask) {
    SceneFiles files({{"Boxes.yaml", R"(
children:
  - {name: Far, position: [0, 0, 8], BoxCollider: {center: [0, 0, 1]}}
  - {name: Panel, layer: 5, position: [0, 0, 4], rotation: [0, 45, 0], scale: 0.01, BoxCollider: {size: [200, 100, 0]}}
  - {name: Around, BoxCollider: {}}
  - {name: Shrunk, position: [0, 0, 2], scale: 0, BoxCollider: {}}
  - {name: Off, position: [0, 0, 2], BoxCollider: {enabled: false}}
  - {name: Behind, position: [0, 0, -2], BoxCollider: {}})"}});
    auto& boxes = files.Spawn("Boxes");
    const auto nameOf = [](const std::optional<RayHit>& hit) { return hit ? hit->collider->Owner().Name() : "none"; };

    EXPECT_EQ(nameOf(CastRay({}, 10)), "Panel");
    // The panel is 2 wide after scaling and turned by 45 degrees, so at x = 0.6 its surface is at
    // z = 4 - 0.6 = 3.4. It ends at x = 0.707, which is why 0.8 misses.
    EXPECT_THAT(CastRay({{0.6, 0.4, 0}}, 10).value().point, IsNear(Vec3(0.6, 0.4, 3.4)));
    EXPECT_EQ(nameOf(CastRay({{0.8, 0, 0}}, 10)), "none");
    EXPECT_EQ(nameOf(CastRay({}, 3.9f)), "none");
    // Without layer 5 the ray reaches Far, whose front is at 8 + 1 - 0.5 = 8.5. It starts inside
    // Around, which does not count as a hit.
    EXPECT_NEAR(CastRay({}, 10, ~(1 << 5)).value().distance, 8.5, 1e-4);
    boxes.Find("Panel")->Destroy();
    EXPECT_EQ(nameOf(CastRay({}, 10)), "Far");
}

}  // namespace
}  // namespace selvik
