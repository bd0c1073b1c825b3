#include "platform/animation/animator.h"
#include "platform/base/files.h"
#include "platform/models/vrm_blend_shapes.h"
#include "platform/render/renderers/skinned_mesh_renderer.h"
#include "platform/render/screen.h"
#include "platform/render/view/camera.h"
#include "support/driver.h"
#include "support/scene_files.h"

namespace selvik {
namespace {

/// Models from other writers, which lie beside the checkout on some machines.
class OutsideModels : public testing::Test {
protected:
    void SetUp() override {
        const auto folder = ProgramFolder() / "../../../../shared/data";
        if (!exists(folder)) GTEST_SKIP() << "there is no " << folder;
        files.Mount(AssetStore::Folder(folder));
        Screen::Resize({512, 512});
        StepFrames();
    }

    /// The camera looks at its front, so its own right is on the left of the picture.
    Animator& Show(const std::string& model, Vec3 center, float halfHeight) {
        camera.GetTransform().SetPosition(center + FORWARD * 5.0f);
        camera.orthographicSize = halfHeight;
        return *files.Spawn(model).GetComponent<Animator>();
    }
    bool IsDrawnAt(Vec3 world) const { return driver.ColorAt(camera.WorldToScreenPoint(world)) != Color::Black(); }

    SceneFiles files{{
        {"View.yaml",
         "{rotation: [0, 180, 0], Camera: {isOrthographic: true}, children: [{rotation: [35, 50, 0], Light: {}}]}"},
        {"Lean.yaml", "targets: [{bone: Hips, rotation: {z: -90}}]"},
    }};
    Driver driver{std::string("models/") + testing::UnitTest::GetInstance()->current_test_info()->name()};
    Camera& camera = *files.Spawn("View").GetComponent<Camera>();
};

TEST_F(OutsideModels, AHumanoidStandsUprightAndLeansToItsOwnRight) {
    // Its whole body is one ball, of radius 0.29 at a height of 1.19.
    auto& animator = Show("CK", UP, 1);
    const auto at = [&](HumanBone bone) { return animator.Bone(bone)->transform.Position(); };
    driver.Save("rest");
    EXPECT_GT(at(HumanBone::RightHand).x, 0.4);
    EXPECT_GT(at(HumanBone::Head).y, 1.3);
    EXPECT_GT(at(HumanBone::LeftToes).z, at(HumanBone::LeftFoot).z);
    EXPECT_TRUE(IsDrawnAt(UP * 1.45f));
    EXPECT_FALSE(IsDrawnAt(UP * 0.85f));

    animator.Pose({{{files.Load<AnimationClip>("Lean")}}});
    driver.Save("leaning");
    EXPECT_GT(at(HumanBone::Head).x, 0.4);
    EXPECT_FALSE(IsDrawnAt(UP * 1.45f));
    EXPECT_NE(driver.ColorAt({256 - 100, 256}), Color::Black());
    EXPECT_EQ(driver.ColorAt({256 + 50, 256}), Color::Black());
}

TEST_F(OutsideModels, ASkinBendsTheWayItsWriterSawIt) {
    auto& animator = Show("SimpleSkin", UP, 1.5f);
    driver.Save("rest");
    EXPECT_TRUE(IsDrawnAt({-0.2, 1.9, 0}));
    animator.Pose({{{files.Load<AnimationClip>("SimpleSkin"), 1.25}}});
    driver.Save("bent");
    EXPECT_FALSE(IsDrawnAt({-0.2, 1.9, 0}));
    // A quarter turn to the left of the picture.
    EXPECT_NE(driver.ColorAt({256 - 120, 256}), Color::Black());
    EXPECT_EQ(driver.ColorAt({256 + 120, 256}), Color::Black());
}

TEST_F(OutsideModels, MorphsChangeThePicture) {
    auto& animator = Show("AnimatedMorphCube", Vec3(0), 2);
    animator.GetTransform().SetRotation(FromEuler({20, 30, 0}));
    driver.Save("cube");
    const auto before = driver.Capture();
    EXPECT_TRUE(IsDrawnAt(Vec3(0)));
    animator.Play("Square", 0.4f);
    animator.Evaluate();
    driver.Save("morphed");
    EXPECT_NE(driver.Capture().rgba, before.rgba);
}

TEST_F(OutsideModels, ABlendShapeClipMovesASkinnedTriangle) {
    auto& root = Show("pose_rotation_scale_shape_key_skinned", Vec3(0), 3).Owner();
    root.transform.SetRotation(FromEuler({45, 0, 0}));
    const auto& binding = root.GetComponent<VrmBlendShapes>()->clips.at(1).bindings.at(0);
    auto& renderer = *root.Find(binding.path)->GetComponent<SkinnedMeshRenderer>();
    driver.Save("rest");
    const auto before = driver.Capture();
    renderer.SetMorphWeight(binding.index, binding.weight);
    driver.Save("a");
    EXPECT_NE(driver.Capture().rgba, before.rgba);
}

}  // namespace
}  // namespace selvik
