/*
 * Compares TransformBranch, which poses a whole subtree in bulk, with setting the same poses on
 * each transform. A branch is laid out by Refresh, which returns true if the layout was made anew;
 * PlaceOf then gives the index of a transform in it, or -1 for one outside. Local poses are
 * written by place, and Update carries them into the transforms. Places have to be asked for again
 * whenever Refresh has returned true.
 */
#include "platform/scene/scene_object.h"
#include "support/frames.h"
#include "support/near.h"

namespace selvik {
namespace {

/// A stage with a rig on it: a root and a small tree below it, unevenly scaled here and there.
struct Rig {
    explicit Rig(const std::string& name)
        : stage(SceneObject::Create(name)), root(SceneObject::Create("root", &stage)) {
        stage.transform.SetLocalPosition({1, 0, 2});
        stage.transform.SetLocalRotation(AngleAxis(30, UP));
        root.transform.SetLocalScale({1, 2, 1});
        for (int i = 0; i < 9; ++i) {
            // The first three bones hang from the root; later ones go in pairs below earlier
            // bones: 3 and 4 under 0, 5 and 6 under 1, 7 and 8 under 2. The parent's index is
            // always the smaller, so it already exists.
            auto& bone = SceneObject::Create("b" + std::to_string(i), i < 3 ? &root : bones[(i - 3) / 2]);
            bone.transform.SetLocalPosition({0.1f * static_cast<float>(i), 0.5f, 0});
            if (i == 4) bone.transform.SetLocalScale({0.5f, 1, 3});
            bones.push_back(&bone);
        }
    }

    // `stage` must stay declared before `root`: members are initialised in this order, and the
    // root is created as the stage's child.
    SceneObject& stage;
    SceneObject& root;
    std::vector<SceneObject*> bones;
};

// Gives each bone its own axis and angle: with k = 2, bone 0 turns by 20 degrees and bone 8 by
// 180.
Quat TurnOf(std::size_t bone, float k) {
    return AngleAxis(10 * k * static_cast<float>(bone + 1), Normalized(Vec3(1, static_cast<float>(bone), 2)));
}

TEST(TransformBranch, PosesAsTheTransformsThemselvesDo) {
    Rig one("one"), other("other");
    TransformBranch branch(other.root.transform);
    ASSERT_TRUE(branch.Refresh());
    std::vector<int> places;
    for (auto* bone : other.bones) places.push_back(branch.PlaceOf(bone->transform));
    places.push_back(branch.PlaceOf(other.stage.transform));
    EXPECT_EQ(places.back(), -1);  // above the root

    for (const float k : {1.0f, 2.0f, 3.0f}) {
        std::vector<Quat> rotations;
        std::vector<Vec3> positions;
        for (std::size_t i = 0; i < one.bones.size(); ++i) {
            rotations.push_back(TurnOf(i, k));
            positions.push_back(Vec3(k, 0.2f * static_cast<float>(i), 0));
            one.bones[i]->transform.SetLocalRotation(rotations[i]);
            one.bones[i]->transform.SetLocalPosition(positions[i]);
        }
        rotations.push_back(AngleAxis(45, UP));  // goes nowhere
        positions.push_back(Vec3(9));
        // Read after the first rig has been posed, so that the change expected below can come only
        // from the branch.
        const auto revision = Transform::Revision();
        // Poses and the stage's movement do not count as changes of the hierarchy, so the places
        // found before the loop stay valid.
        EXPECT_FALSE(branch.Refresh());
        branch.SetLocalRotations(places, rotations);
        branch.SetLocalPositions(places, positions);
        branch.Update();
        EXPECT_NE(Transform::Revision(), revision);
        for (std::size_t i = 0; i < one.bones.size(); ++i) {
            const auto &a = one.bones[i]->transform, &b = other.bones[i]->transform;
            // To the bit, so that it makes no difference which way a pose was worked out.
            EXPECT_EQ(a.LocalToWorld(), b.LocalToWorld()) << i << " at " << k;
            EXPECT_EQ(a.Rotation(), b.Rotation()) << i << " at " << k;
            EXPECT_EQ(a.LocalRotation(), b.LocalRotation()) << i;
        }
        // The extra entry for place -1 must be skipped, not written to the stage.
        EXPECT_EQ(other.stage.transform.LocalRotation(), one.stage.transform.LocalRotation());
        // The stage moves under both between poses.
        one.stage.transform.SetLocalPosition(Vec3(k));
        other.stage.transform.SetLocalPosition(Vec3(k));
    }
}

TEST(TransformBranch, LaysItselfOutAgainOnlyWhenItsOwnHierarchyChanges) {
    Rig rig("rig");
    TransformBranch branch(rig.root.transform);
    ASSERT_TRUE(branch.Refresh());
    SceneObject::Create("elsewhere");
    // A sibling of the branch's root lies outside the branch, just like an unrelated object, so
    // the layout stands.
    SceneObject::Create("below the stage", &rig.stage);
    EXPECT_FALSE(branch.Refresh());

    // A prop put in a hand is posed with the hand.
    auto& prop = SceneObject::Create("prop", rig.bones[7]);
    prop.transform.SetLocalPosition(FORWARD);
    ASSERT_TRUE(branch.Refresh());
    const int hand = branch.PlaceOf(rig.bones[7]->transform);
    ASSERT_GE(hand, 0);
    EXPECT_GE(branch.PlaceOf(prop.transform), 0);
    const std::vector places{hand};
    const std::vector rotations{AngleAxis(90, UP)};
    branch.SetLocalRotations(places, rotations);
    branch.Update();
    EXPECT_THAT(prop.transform.Position(), IsNear(rig.bones[7]->transform.TransformPoint(FORWARD)));
    // Between the stage's 30 degrees and the hand's 90 nothing else turns, and all turns share one
    // axis, so they add up to 120.
    EXPECT_THAT(prop.transform.Forward(), IsNear(AngleAxis(30 + 90, UP) * FORWARD));

    // One taken away is no longer in it, nor is what was below it.
    rig.bones[2]->SetParent(&rig.stage);
    ASSERT_TRUE(branch.Refresh());
    // Bones 7 and 8 and the prop hang below bone 2 and leave with it, while bone 4 is under bone 0
    // and stays.
    EXPECT_EQ(branch.PlaceOf(rig.bones[2]->transform), -1);
    EXPECT_EQ(branch.PlaceOf(prop.transform), -1);
    EXPECT_GE(branch.PlaceOf(rig.bones[4]->transform), 0);

    rig.bones[3]->Destroy();
    // The bone leaves the hierarchy only when the frame ends, so Refresh has to come after the
    // step.
    StepFrames();
    EXPECT_TRUE(branch.Refresh());
}

}  // namespace
}  // namespace selvik
