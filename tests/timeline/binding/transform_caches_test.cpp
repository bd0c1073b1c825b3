/*
 * Checks an index of scene objects by name and a snapshot of one object's pose against a small
 * spawned rig. The rig repeats names on purpose: two Hands under different parents, and two Arms
 * under the same one, so a name can cover two paths or one path twice. Each test spawns its own
 * rig, so a pose changed in one does not reach the next.
 */
#include "timeline/binding/transform_caches.h"

#include "platform/scene/scenes.h"
#include "support/scene_files.h"

namespace selvik {
namespace {

class Caches : public testing::Test {
protected:
    SceneFiles files{{{"Rig.yaml", R"(
name: Rig
children:
  - {name: Arm, children: [{name: Hand}]}
  - {name: Leg, children: [{name: Hand}]}
  - {name: Arm})"}}};
    SceneObject& rig = files.Spawn("Rig");
    SceneObject& arm = rig.Child(0);
    SceneObject& armHand = arm.Child(0);
    SceneObject& legHand = rig.Child(1).Child(0);
    SceneObject& secondArm = rig.Child(2);
};

TEST_F(Caches, KeepTheFirstObjectOfANameAndCountItsDistinctPaths) {
    // The list also holds a null and `arm` a second time. Neither adds an entry or a path, so two
    // names remain, Hand and Arm.
    const TransformCaches caches({&arm, &armHand, &legHand, &secondArm, nullptr, &arm});
    const auto* hand = caches.Find("Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->Transform.Get(), &armHand);
    EXPECT_EQ(hand->SameNameObjectCount(), 2);
    EXPECT_EQ(hand->SameNameObjectPaths(), (std::vector<std::string>{"Rig(Clone)/Arm/Hand", "Rig(Clone)/Leg/Hand"}));
    const auto* arms = caches.Find("Arm");
    EXPECT_EQ(arms->Transform.Get(), &arm);
    EXPECT_EQ(arms->SameNameObjectCount(), 1) << "same name and same path count once";
    EXPECT_EQ(caches.Find("Leg"), nullptr);
    EXPECT_EQ(caches.Find("hand"), nullptr);
    EXPECT_EQ(caches.Caches().size(), 2u);
}

TEST_F(Caches, AppendPathsToTheirOwnEntriesAndCopyTheRest) {
    TransformCaches mine({&armHand});
    const TransformCaches theirs({&legHand, &rig});
    EXPECT_EQ(&mine.Append(nullptr), &mine);
    mine.Append(&theirs);
    EXPECT_EQ(mine.Find("Hand")->Transform.Get(), &armHand) << "the object here stays";
    EXPECT_EQ(mine.Find("Hand")->SameNameObjectPaths().size(), 2u);
    ASSERT_NE(mine.Find(rig.Name()), nullptr);
    EXPECT_EQ(mine.Find(rig.Name())->Transform.Get(), &rig);
    EXPECT_EQ(theirs.Find("Hand")->SameNameObjectCount(), 1) << "the other index is left as it was";
}

TEST_F(Caches, FlushOnlyWhenAsked) {
    TransformCaches caches;
    caches.Add(&armHand);
    // Add alone leaves the path list empty; the one Flush below fills it for both hands.
    EXPECT_TRUE(caches.Find("Hand")->SameNameObjectPaths().empty());
    caches.Add(&legHand);
    caches.Flush();
    EXPECT_EQ(caches.Find("Hand")->SameNameObjectPaths().size(), 2u);
}

TEST_F(Caches, RestoreAPoseAndActiveFlagOnlyFromAValidBackup) {
    arm.transform.SetLocalPosition({1, 2, 3});
    arm.transform.SetLocalScale({2, 2, 2});
    const TransformData saved(&arm);
    arm.transform.SetLocalPosition({0, 0, 0});
    arm.transform.SetLocalScale({1, 1, 1});
    arm.SetActive(false);
    saved.Restore(&arm);
    EXPECT_EQ(arm.transform.LocalPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(arm.transform.LocalScale(), Vec3(2, 2, 2));
    EXPECT_TRUE(arm.IsActiveSelf());

    // A snapshot of null is marked invalid, and restoring it leaves the arm's position alone. A
    // valid snapshot restored to null must simply return.
    const TransformData none(nullptr);
    EXPECT_FALSE(none.isValid);
    none.Restore(&arm);
    EXPECT_EQ(arm.transform.LocalPosition(), Vec3(1, 2, 3));
    saved.Restore(nullptr);
}

}  // namespace
}  // namespace selvik
