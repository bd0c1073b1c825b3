/*
 * Checks how a mover finds the viewer it carries along, and what switching to VR and back does to
 * cameras. The mover copies its position to whichever IMovable it finds as frames are stepped, and
 * ResetCamera sends that viewer back to the origin. The tests replace the viewer, leave it out, or
 * add it late.
 */
#include <gmock/gmock.h>

#include "app/registry.h"
#include "platform/render/view/camera.h"
#include "platform/render/view/xr_display.h"
#include "platform/scene/search.h"
#include "presentation/viewer/user_camera_mover.h"
#include "presentation/viewer/vr_util.h"
#include "support/concert.h"
#include "support/frames.h"
#include "support/run_to_end.h"

namespace selvik {
namespace {

// The least a viewer can be: its own transform records what the mover asked for.
struct ViewerRoot : Component, IMovable {
    void Move(Vec3 position, Quat) override { GetTransform().SetPosition(position); }
    void ResetPositionAndRotation() override { GetTransform().SetPosition(Vec3(0)); }
    bool IsDestroyed() const override { return false; }
};

TEST(Viewer, FollowsTheMoverAndIsFoundAgainWhenItIsReplaced) {
    auto& mover = SceneObject::Create("Mover").AddComponent<UserCameraMover>();
    mover.GetTransform().SetPosition(UP);
    for (int viewer = 0; viewer < 2; ++viewer) {
        StepFrames();
        // No viewer exists at this point, neither on the first pass nor after the last one was
        // destroyed, so the call must cope with having nothing to reset.
        mover.ResetCamera();
        auto& root = SceneObject::Create("Viewer").AddComponent<ViewerRoot>().Owner();
        StepFrames();
        EXPECT_EQ(root.transform.Position(), UP);
        mover.ResetCamera();
        EXPECT_EQ(root.transform.Position(), Vec3(0));
        root.Destroy();
    }
}

TEST(Viewer, TheMoverLooksForNoViewerWhileThereIsNone) {
    struct NewKind : Component {};
    auto& mover = SceneObject::Create("Mover").AddComponent<UserCameraMover>();
    StepFrames();
    // A search learns, once, whether each kind of component in the scenes is a viewer.
    SceneObject::Create("Other").AddComponent<NewKind>();
    // NewKind is local to this test, so no earlier search can have judged it. Any search in the
    // next frames would add a verdict for it and the size would grow.
    const auto learned = detail::typeQuery<IMovable>.verdicts.size();
    StepFrames(3);
    EXPECT_EQ(detail::typeQuery<IMovable>.verdicts.size(), learned) << "no search was made";

    auto& root = SceneObject::Create("Viewer").AddComponent<ViewerRoot>().Owner();
    mover.GetTransform().SetPosition(UP);
    StepFrames();
    EXPECT_EQ(root.transform.Position(), UP);
}

TEST(Viewer, LeavingVRResetsOnlyTheEyeCameras) {
    RegisterLayers();
    auto& eye = SpawnYaml("{position: [0, 1, 0], rotation: [0, 40, 0], Camera: {followsHeadset: true}}");
    auto& other = SpawnYaml("{position: [0, 1, 0], Camera: {followsHeadset: false}}");
    RunToEnd(VRUtil::SwitchToVR());
    EXPECT_TRUE(XrDisplay::Current().IsStereo());
    RunToEnd(VRUtil::SwitchTo2D());
    EXPECT_FALSE(XrDisplay::Current().IsStereo());
    EXPECT_EQ(eye.transform.Position(), Vec3(0));
    EXPECT_EQ(eye.transform.Forward(), FORWARD);
    EXPECT_EQ(other.transform.Position(), UP);
}

}  // namespace
}  // namespace selvik
