/*
 * Checks that a follow track puts an object at an offset from the main camera. The fixture
 * registers the show, spawns a stage and runs the binding pass that leads from object names to
 * scene objects. The one test adds, switches off and replaces cameras between evaluations, and
 * each step starts from where the last one left the badge.
 */
#include "platform/render/view/camera.h"
#include "platform/timeline/director.h"
#include "support/near.h"
#include "support/scene_files.h"
#include "timeline/binding/timeline_binding.h"
#include "timeline/registry.h"

namespace selvik {
namespace {

struct FollowCameraTracks : testing::Test {
    static bool Begin() {
        RegisterShow();
        return true;
    }

    /// As the event scene binds its timelines to the venue.
    static Director& Bound(SceneObject& stage) {
        auto& director = *stage.GetComponent<Director>();
        TimelineBinding::LoadCache();
        TimelineBinding::SetupBindPlayable(&director);
        TimelineBinding::ClearCache();
        return director;
    }

    void EvaluateAt(double time) {
        director.SetTime(time);
        director.Evaluate();
    }

    bool begun = Begin();
    // The second track names an object that isn't on the stage, so evaluations inside its clip
    // also run a track with nothing to place.
    SceneFiles files{{
        {"Show.yaml", R"(
tracks:
  - kind: FollowCameraTrack
    timelineBindableField: {objectName: BIND_Badge}
    clips:
      - {start: 0, duration: 1, localPosition: [0, 0, 2], localRotation: [0, 0, 30]}
      - {start: 1, duration: 1, localPosition: [0, 0, 2], ignoreRotation: true}
  - kind: FollowCameraTrack
    timelineBindableField: {objectName: BIND_Nowhere}
    clips: [{start: 0, duration: 2}])"},
        {"Stage.yaml", R"(
Director: {timeline: Show}
children: [{name: Badge, rotation: [10, 0, 0]}])"},
    }};
    // The stage has to exist before Bound looks up its objects by name, so the order of these
    // members matters.
    SceneObject& stage = files.Spawn("Stage");
    Director& director = Bound(stage);
    Transform& badge = stage.Find("Badge")->transform;
};

TEST_F(FollowCameraTracks, PlaceTheObjectInFrontOfTheMainCamera) {
    const Quat own = badge.Rotation();
    // Until there is a main camera the object waits where it is.
    EvaluateAt(1.5);
    EXPECT_THAT(badge.Position(), IsNear(Vec3(0)));

    auto& eye = SceneObject::Create("Eye");
    eye.SetTag(Camera::MAIN_TAG);
    eye.AddComponent<Camera>();
    eye.transform.SetPosition({1, 2, 3});
    eye.transform.SetRotation(AngleAxis(90, UP));
    EvaluateAt(1.5);
    // Turned by 90 degrees, the camera looks along x, so 2 in front of (1, 2, 3) is (3, 2, 3).
    EXPECT_THAT(badge.Position(), IsNear(Vec3(3, 2, 3)));
    EXPECT_LT(Angle(badge.Rotation(), own), 0.01) << "ignoring rotation keeps its own";

    EvaluateAt(0.5);
    EXPECT_THAT(badge.Position(), IsNear(Vec3(3, 2, 3)));
    // The clip's 30 degrees roll about the forward axis, so they leave Forward alone and show only
    // in Up.
    EXPECT_THAT(badge.Forward(), IsNear(RIGHT)) << "turned with the camera, then by the clip";
    EXPECT_THAT(badge.Up(), IsNear(AngleAxis(90, UP) * AngleAxis(30, FORWARD) * UP));

    // A camera that is switched off gives way to the main one.
    eye.GetComponent<Camera>()->SetEnabled(false);
    // Both cameras now carry the main tag, so the enabled one has to be picked. It stands unturned
    // at the origin, which puts the badge at z 2.
    auto& other = SceneObject::Create("Other");
    other.SetTag(Camera::MAIN_TAG);
    other.AddComponent<Camera>();
    EvaluateAt(0.5);
    EXPECT_THAT(badge.Position(), IsNear(Vec3(0, 0, 2)));

    // Between clips it stays where it was put.
    other.transform.SetPosition({5, 0, 0});
    EvaluateAt(3);
    EXPECT_THAT(badge.Position(), IsNear(Vec3(0, 0, 2)));
}

}  // namespace
}  // namespace selvik
