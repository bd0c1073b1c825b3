/*
 * Moves an audience root through its IMovable interface and checks that a reset returns it to the
 * seat it was given, not to where it stood when created.
 */
#include "live/audience/audience_root.h"

#include <gtest/gtest.h>

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace selvik {
namespace {

TEST(AudienceRoot, IsCarriedAlongAndPutBackAtItsSeat) {
    auto& object = SceneObject::Create("AudienceRoot");
    auto& root = object.AddComponent<AudienceRoot>();
    const Vec3 seat{1, 2, 3};
    const Quat facing = FromEuler({0, 90, 0});
    root.SetDefaultPositionAndRotation(seat, facing);
    // Stored, not moved to.
    EXPECT_EQ(object.transform.Position(), Vec3{});

    IMovable& movable = root;
    movable.Move({5, 0, -2}, FromEuler({0, 180, 0}));
    EXPECT_EQ(object.transform.Position(), Vec3(5, 0, -2));
    movable.ResetPositionAndRotation();
    EXPECT_EQ(object.transform.Position(), seat);
    // Two unit quaternions whose dot product is near 1 describe the same rotation; the tolerance
    // absorbs rounding.
    EXPECT_NEAR(glm::dot(object.transform.Rotation(), facing), 1, 1e-5);
    EXPECT_FALSE(movable.IsDestroyed());
}

}  // namespace
}  // namespace selvik
