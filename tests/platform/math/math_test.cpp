#include "platform/math/math.h"

#include "support/near.h"

namespace selvik {
namespace {

TEST(Math, EulerAnglesTurnAboutZThenXThenY) {
    EXPECT_THAT(FromEuler({0, 90, 0}) * FORWARD, IsNear(RIGHT));
    EXPECT_THAT(FromEuler({90, 0, 0}) * FORWARD, IsNear(-UP));
    EXPECT_THAT(FromEuler({90, 90, 90}) * RIGHT, IsNear(RIGHT));

    const std::pair<Vec3, Vec3> readBack[] = {
        {{10, 20, 30}, {10, 20, 30}}, {{-10, -20, -30}, {350, 340, 330}}, {{0, 170, 0}, {0, 170, 0}},
        {{90, 40, 10}, {90, 30, 0}},  {{120, 0, 0}, {60, 180, 180}},
    };
    for (const auto& [set, read] : readBack) EXPECT_THAT(ToEuler(FromEuler(set)), IsNear(read));
}

TEST(Math, InterpolationClampsAndTakesTheShorterWay) {
    const Quat turn = AngleAxis(40, UP);
    EXPECT_EQ(Lerp(1.f, 3.f, 2), 3);
    EXPECT_NEAR(Angle(Slerp(Quat(), turn, 2), turn), 0, 1e-3);
    EXPECT_NEAR(Angle(SlerpUnclamped(Quat(), turn, 2), AngleAxis(80, UP)), 0, 1e-3);
    EXPECT_NEAR(Angle(Slerp(Quat(), -turn, 0.5f), Quat()), 20, 1e-3);
    EXPECT_NEAR(Angle(Lerp(Quat(), -turn, 0.5f), Quat()), 20, 1e-3);
    EXPECT_THAT(Slerp(RIGHT, UP * 3.f, 0.5f), IsNear(Normalized(RIGHT + UP) * 2.f));
}

TEST(Math, DegenerateInputGivesNoNaN) {
    EXPECT_EQ(Normalized(Vec3(0)), Vec3(0));
    EXPECT_EQ(Normalized(Quat(0, 0, 0, 0)), Quat());
    EXPECT_EQ(LookRotation(Vec3(0)), Quat());
    EXPECT_THAT(Slerp(Vec3(0), UP, 0.5f), IsNear(UP * 0.5f));
    EXPECT_NEAR(glm::length(Slerp(UP, -UP, 0.5f)), 1, 1e-4);
    for (const Vec3& direction : {UP, -UP, -FORWARD, Normalized(Vec3(1, 2, 3))}) {
        EXPECT_THAT(LookRotation(direction) * FORWARD, IsNear(direction));
        EXPECT_THAT(FromToRotation(FORWARD, direction) * FORWARD, IsNear(direction));
    }
}

}  // namespace
}  // namespace selvik
