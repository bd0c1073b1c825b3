/*
 * Checks where a performer looks while an eye-target track plays. The fixture serves the venue's
 * points through the camera-parameter delegate, spawns a small avatar and sets a director over a
 * four-clip timeline. The test jumps to a moment, lets frames run, then reads the presenter's mode
 * and the yaw of the left eye bone.
 */
#include "core/content/core_share_asset_loader.h"
#include "costume_tables.h"
#include "platform/scene/scenes.h"
#include "platform/timeline/director.h"
#include "presentation/avatar/gaze/eye_presenter.h"
#include "presentation/avatar/rig/avatar_settings.h"
#include "presentation/viewer/camera_params.h"
#include "support//scene_files.h"
#include "support/small_avatar.h"

namespace selvik {
namespace {

// A small turn the other way may read as 355 degrees; DeltaAngle from 0 brings that to -5, so
// turns compare as signed numbers.
float Yaw(const SceneObject* bone) { return DeltaAngle(0, ToEuler(bone->transform.LocalRotation()).y); }

struct EyeTargetTracks : testing::Test {
    EyeTargetTracks() {
        // The venue's three fixed points: the first off to the side of the performer's gaze, the others ahead.
        auto params = std::make_shared<CameraParams>();
        // Adding the avatar's own position puts the first point 10 degrees to the side as seen
        // from the avatar; the test expects the eye bone to turn 5 for it.
        for (const Vec3& point : {AngleAxis(10, UP) * FORWARD, FORWARD, FORWARD})
            params->fixedEyeTargets.push_back({"", point + Vec3(0, 0, -1)});
        CoreShareAssetLoader::LoadCameraParamsDelegate<CameraParams> = [params, this](const std::string&,
                                                                                      const std::string& scene) {
            askedFor.push_back(scene);
            return params;
        };
        avatar.SetName("AkariStage(Clone)");
        avatar.transform.SetPosition({0, 0, -1});
        eyes.Initialize(*avatar.GetComponent<AvatarSettings>());
    }
    // The delegate is static and captures this, so it has to be cleared before askedFor is gone.
    ~EyeTargetTracks() override { CoreShareAssetLoader::LoadCameraParamsDelegate<CameraParams> = nullptr; }

    void LookAt(double time) {
        director.SetTime(time);
        director.Evaluate();
        StepSeconds(1);
    }
    float Left() const { return Yaw(avatar.Find("Hips/Head/EyeL")); }

    // Members initialise in declaration order: costume tables, avatar, then stage. The constructor
    // body sets the delegate after them, still ahead of the first Evaluate.
    bool begun = InstallCostumeTables();
    std::vector<std::string> askedFor;
    SceneObject& avatar = SpawnSmallAvatar("tag: Avatar\nEyePresenter: {}");
    EyePresenter& eyes = *avatar.GetComponent<EyePresenter>();
    SceneFiles files{{
        {"Show.yaml", R"(
tracks:
  - kind: EyeTargetTrack
    avatarCostumeId: 1
    clips:
      - {start: 0, duration: 1, eyeTargetData: {TargetType: Position, TargetIndex: 0}}
      - {start: 1, duration: 1, eyeTargetData: {TargetType: Position, TargetIndex: 3}}
      - {start: 2, duration: 1, eyeTargetData: {TargetType: Position, TargetIndex: 1}, cameraParams: Elsewhere}
      - {start: 3, duration: 1, eyeTargetData: {TargetType: Auto}})"},
        {"Elsewhere.yaml", "fixedEyeTargets: [{position: [0, 0, 0]}, {position: [0.173648, 0, -0.015192]}]"},
        {"Stage.yaml", "Director: {timeline: Show}"},
    }};
    Director& director = *files.Spawn("Stage").GetComponent<Director>();
};

TEST_F(EyeTargetTracks, GazeAtTheVenuesFixedPointOrTheOriginWhenThereIsNone) {
    LookAt(0.5);
    EXPECT_EQ(eyes.TargetType(), EyeTargetType::Position);
    EXPECT_NEAR(Left(), 5, 0.05);
    // Index 3 of three points: the origin, straight ahead of this performer.
    LookAt(1.5);
    EXPECT_NEAR(Left(), 0, 0.05);
    // A clip with parameters of its own reads its point there: its second is off to the side.
    LookAt(2.5);
    // sin 10° is 0.173648 and cos 10° - 1 is -0.015192, so this is the venue's point 0 again. The
    // venue's own index 1 lies straight ahead and would give 0.
    EXPECT_NEAR(Left(), 5, 0.05);
    EXPECT_EQ(askedFor, std::vector<std::string>{Scenes::Active().Name()}) << "the venue's, once for the track";

    LookAt(3.5);
    EXPECT_EQ(eyes.TargetType(), EyeTargetType::Auto);
    LookAt(5);
    EXPECT_EQ(eyes.TargetType(), EyeTargetType::Auto) << "between clips the gaze keeps its mode";
    director.Stop();
    EXPECT_EQ(eyes.TargetType(), EyeTargetType::RPC);
}

}  // namespace
}  // namespace selvik
