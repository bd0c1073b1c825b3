/*
 * Checks small helpers for text, lists and the scene tree against literal results. The tests of
 * the tree share a fixture that mounts one template: a scaled root with an inactive and an active
 * child, each holding a Lamp. Objects found in the tree are compared as paths, which shows both
 * their order and which of the two Lamps was meant.
 */
#include <gmock/gmock.h>

#include "core/registry.h"
#include "core/util/button_index.h"
#include "core/util/enumerable_extension.h"
#include "core/util/resources_util.h"
#include "core/util/scene_object_util.h"
#include "core/util/string_extensions.h"
#include "support/frames.h"
#include "support/near.h"

namespace selvik {
namespace {

using namespace testing;
using namespace SceneObjectUtil;
using namespace StringExtensions;
using namespace TransformExtension;

TEST(StringExtensions, RaiseOnlyFirstLetters) {
    // The first letter of each part between underscores is raised and the other letters stay, so
    // "éA_ipName" keeps its inner capitals. Empty parts, as in "_a__b_", leave nothing behind.
    for (const auto& [text, expected] :
         {std::pair("avatar_costume", "AvatarCostume"), {"_a__b_", "AB"}, {"éA_ipName", "ÉAIpName"}, {"", ""}})
        EXPECT_EQ(SnakeToUpperCamel(text), expected);
    EXPECT_EQ(FirstToUpper("my_title"), "My_title");
    EXPECT_EQ(FirstToUpper(""), "");
}

TEST(StringExtensions, PairsAndCombiningSequencesCountAsEmoji) {
    // The kanji 𠮷 counts because it lies outside the basic plane and takes a surrogate pair in
    // UTF-16. A character followed by a combining mark or a variation selector counts as well.
    for (const char* text : {"a😀", "𠮷田", "か\u3099", "❤\uFE0F"}) EXPECT_TRUE(IncludedEmoji(text)) << text;
    for (const char* text : {"", "fan", "がんばれ", "♪★"}) EXPECT_FALSE(IncludedEmoji(text)) << text;
}

TEST(EnumerableExtension, FindsTheFirstMatch) {
    const auto isEven = [](int value) { return value % 2 == 0; };
    EXPECT_EQ(EnumerableExtension::IndexOf(std::vector{1, 2, 4}, isEven), 1);
    EXPECT_EQ(EnumerableExtension::IndexOf(std::vector{1}, isEven), -1);
}

struct Hierarchy : Test {
    Hierarchy() {
        RegisterCore();
        AssetStore::BuiltIn().Mount(FilesInMemory({{"Rig.yaml", R"(
position: [1, 2, 3]
scale: 4
children:
  - {name: Off, active: false, children: [{name: Lamp}]}
  - {name: On, children: [{name: Lamp, ButtonIndex: {Index: 7}}]}
)"}}));
        rig = ResourcesUtil::LoadTemplate("Rig");
    }

    static std::vector<std::string> Paths(const std::vector<SceneObject*>& objects) {
        std::vector<std::string> paths;
        for (const auto* object : objects) paths.push_back(GetHierarcheyPath(*object));
        return paths;
    }

    std::shared_ptr<Template> rig;
};

TEST_F(Hierarchy, ACopyTakesTheGivenLocalPose) {
    auto& parent = Instantiate(*rig, {.resetScale = false});
    // The template's position of 1, 2, 3 is not used: a copy made without a position is put at
    // zero.
    EXPECT_THAT(parent.transform.Position(), IsNear(Vec3(0)));
    const auto& reset = Instantiate(*rig, {.parent = &parent, .position = UP}).transform;
    // The parent is scaled by 4, so one unit up in its space is four units in the world.
    EXPECT_THAT(reset.Position(), IsNear(UP * 4.0f));
    EXPECT_THAT(reset.LocalScale(), IsNear(Vec3(1)));
    // Here the template's scale of 4 holds in the world, whatever the parent's scale. With
    // worldPositionStays off it is a local scale and multiplies to 4 * 4 = 16.
    EXPECT_THAT(Instantiate(*rig, {.parent = &parent, .resetScale = false}).transform.Scale(), IsNear(Vec3(4)));
    EXPECT_THAT(
        Instantiate(*rig, {.parent = &parent, .worldPositionStays = false, .resetScale = false}).transform.Scale(),
        IsNear(Vec3(16)));
    EXPECT_EQ(ResourcesUtil::LoadTemplate("Missing"), nullptr);
}

TEST_F(Hierarchy, IsListedAndSearchedDepthFirst) {
    SceneObject::Create("Persistent").MakePersistent();
    auto& root = Instantiate(*rig);
    root.SetName("R");
    // The persistent object is left out, while the inactive Off and its Lamp are listed.
    EXPECT_THAT(Paths(GetHierarchyObjects()), ElementsAre("R", "R/Off", "R/Off/Lamp", "R/On", "R/On/Lamp"));
    EXPECT_EQ(GetChildrenRecursive(root), GetHierarchyObjects());
    // The list passed in stays at the front, and the object the search starts from is not added.
    EXPECT_THAT(Paths(getAllChildren(root.Child(1), {&root})), ElementsAre("R", "R/On/Lamp"));
    // The search passes over the Lamp below the inactive Off, although it comes first. The chain
    // of parents begins with the object itself.
    EXPECT_THAT(Paths(GetParentRecursive(*findChildByName(root, "Lamp"))), ElementsAre("R/On/Lamp", "R/On", "R"));
    // The component sits two levels below the root, so it is found from On but not from the root.
    EXPECT_EQ(GetRootComponentInChildren<ButtonIndex>(root), nullptr);
    EXPECT_EQ(GetRootComponentInChildren<ButtonIndex>(root.Child(1))->Index, 7);
}

}  // namespace
}  // namespace selvik
