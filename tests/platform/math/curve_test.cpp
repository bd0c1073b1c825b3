#include "platform/math/curve.h"

#include <gmock/gmock.h>

#include "platform/assets/fields.h"

namespace selvik {
namespace {

Curve Read(std::string_view yaml) {
    Curve curve;
    ReadValue(curve, DataNode::Parse(yaml, "curve.yaml"), {AssetStore::BuiltIn()});
    return curve;
}

TEST(Curve, FollowsItsKeysAndSlopes) {
    const struct {
        const char* yaml;
        float time;
        float expected;
    } CASES[] = {
        {"[]", 0.5f, 0},
        {"3", 0.3f, 3},
        {"[[0, 0], [4, 200], [5, 0]]", 1, 50},
        {"[[0, 0], [4, 200], [5, 0]]", 4.25f, 150},
        {"[[1, 5], [2, 7]]", -1, 5},
        {"[[1, 5], [2, 7]]", 9, 7},
        {"[[0, 0, 0], [1, 1, 0]]", 0.25f, 0.15625f},
        {"[[0, 0, 9, 0], [2, 4, 4, 9]]", 0.5f, 0.25f},
        {"[[0, 1, step], [1, 2]]", 0.99f, 1},
        {"[[0, 0], [1, 1], [1, 5], [2, 6]]", 1, 5},
    };
    for (const auto& [yaml, time, expected] : CASES) EXPECT_FLOAT_EQ(Read(yaml).Evaluate(time), expected) << yaml;
    EXPECT_FLOAT_EQ(Curve::Line(2, 4).Evaluate(0.25f), 2.5f);
}

TEST(Curve, RefusesMalformedKeys) {
    for (const char* yaml : {"[[0]]", "[[0, 0, 0, 0, 0]]", "[[1, 0], [0, 1]]", "[[0, x]]", "[1, 2]", "{a: 1}"})
        EXPECT_THROW(Read(yaml), AssetError) << yaml;
}

}  // namespace
}  // namespace selvik
