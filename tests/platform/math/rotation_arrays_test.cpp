#include "platform/math/rotation_arrays.h"

#include <random>

#include "support/exact_slerp.h"
#include "support/near.h"

namespace selvik {
namespace {

/// Pairs of unit rotations from the same to opposite, and at random.
std::vector<std::pair<Quat, Quat>> Pairs() {
    const Quat turned = AngleAxis(70, Normalized(Vec3(1, 2, 3)));
    std::vector<std::pair<Quat, Quat>> pairs{
        {Quat(), Quat()},
        {turned, turned},
        {turned, -turned},
        {Quat(), AngleAxis(0.01f, UP)},
        {Quat(), AngleAxis(30, UP)},
        {turned, turned * AngleAxis(90, RIGHT)},
        {Quat(), AngleAxis(179.9f, FORWARD)},
        {Quat(), AngleAxis(180, FORWARD)},
        {Quat(), AngleAxis(200, FORWARD)},
        {QuatXyzw(1, 0, 0, 0), QuatXyzw(0, 0, 0, 1)},
    };
    std::mt19937 random(5);
    std::normal_distribution<float> normal;
    for (int i = 0; i < 400; ++i) {
        const auto next = [&] {
            return Normalized(QuatXyzw(normal(random), normal(random), normal(random), normal(random)));
        };
        const Quat a = next();
        pairs.emplace_back(a, i % 2 ? next() : Normalized(a * AngleAxis(normal(random) * 20, UP)));
    }
    return pairs;
}

TEST(SlerpEach, KeepsToTheExactInterpolationForEveryT) {
    const auto pairs = Pairs();
    std::vector<Quat> from, to;
    for (const auto& [a, b] : pairs) {
        from.push_back(a);
        to.push_back(b);
    }
    std::vector<Quat> out(pairs.size() - 1);  // not a multiple of four, so that the last few go alone
    for (int step = 0; step <= 64; ++step) {
        const float t = static_cast<float>(step) / 64 + (step % 2 ? 0.0037f : 0);
        SlerpEach(std::span(from).first(out.size()), std::span(to).first(out.size()), t, out);
        for (std::size_t i = 0; i < out.size(); ++i)
            ASSERT_LT(SlerpError(from[i], to[i], t, out[i]), 1e-6) << "pair " << i << " at " << t;
    }
    // The ends are the rotations themselves.
    SlerpEach(from, to, 0, out);
    EXPECT_THAT(Vec4(out[5].x, out[5].y, out[5].z, out[5].w), IsNear(Vec4(from[5].x, from[5].y, from[5].z, from[5].w)));
}

TEST(SlerpEach, ClampsTAndMayWriteOverItsInput) {
    std::vector<Quat> from{Quat(), Quat(), Quat(), Quat(), Quat()};
    const std::vector<Quat> to(5, AngleAxis(80, UP));
    for (const auto& [t, degrees] : {std::pair{-1.0f, 0.0f}, {2.0f, 80.0f}, {NAN, 0.0f}}) {
        std::vector<Quat> out(5);
        SlerpEach(from, to, t, out);
        for (const auto& rotation : out) EXPECT_LT(Angle(rotation, AngleAxis(degrees, UP)), 1e-3f) << t;
    }
    SlerpEach(from, to, 0.5f, from);
    for (const auto& rotation : from) EXPECT_LT(Angle(rotation, AngleAxis(40, UP)), 1e-3f);
}

TEST(NormalizeEach, GivesUnitRotationsAndTheIdentityForNone) {
    std::vector<Quat> rotations{QuatXyzw(0, 0, 0, 2), QuatXyzw(0, 0, 0, 0),     QuatXyzw(1, 1, 1, 1),
                                QuatXyzw(0, 3, 0, 0), QuatXyzw(0, 0, 0, 1e-7f), QuatXyzw(0.3f, -0.1f, 0.2f, 0.9f)};
    const auto before = rotations;
    NormalizeEach(rotations);
    for (std::size_t i = 0; i < rotations.size(); ++i) {
        const Quat expected = Normalized(before[i]);
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(rotations[i][c], expected[c], 1e-7) << i;
    }
}

}  // namespace
}  // namespace selvik
