/*
 * Walks a sample performer through her clips, expressions, mouth shapes and gaze, checks rig,
 * meshes and poses on the way, and puts the pictures on contact sheets. One long test runs once
 * per performer, on a fixture whose members bring up the driver, the performer and the camera in
 * that order. Shoot adds each picture to a shared list, and SaveSheet tiles that list into a PNG
 * and empties it, so a sheet holds what was shot since the last save. The comparison of faces
 * relies on that too, as it counts the list's entries against a set of distinct pictures.
 */
#include "app/registry.h"
#include "platform/base/files.h"
#include "platform/render/screen.h"
#include "platform/render/view/camera.h"
#include "presentation/avatar/face/expression_presenter.h"
#include "presentation/avatar/face/mouth_presenter.h"
#include "sample_content/output.h"
#include "sample_content/performers/motions.h"
#include "support/concert.h"
#include "support/content.h"
#include "support/driver.h"
#include "support/sample_performer.h"

namespace selvik {
namespace {

using sample_content::Motion;
using enum HumanBone;

constexpr int TRIANGLE_BUDGET = 8000;

class PerformerSheet : public testing::TestWithParam<std::string> {
protected:
    // Enter sizes the screen to CELL by CELL, and SaveSheet copies CELL rows of CELL pixels from
    // each capture, so both must keep using this one number.
    static constexpr int CELL = 500, COLUMNS = 4;

    static SamplePerformer Enter() {
        RegisterLayers();
        Screen::Resize({CELL, CELL});
        InstallSampleContent("Corvi");
        SpawnYaml("{rotation: [32, 194, 0], Light: {intensity: 0.8}}");
        return GetParam() == "AkariStage" ? SamplePerformer::Akari() : SamplePerformer::Luna();
    }

    /// Gives the picture, and keeps it for the sheet.
    std::vector<std::uint8_t> Shoot(float bearing, float height, float distance) {
        const Quat turn = FromEuler({3, 180 + bearing, 0});
        camera.GetTransform().SetRotation(turn);
        // Backing off along the view direction keeps the point `height` above the origin in the
        // middle of the picture, so a change of bearing only circles the camera around the
        // vertical axis.
        camera.GetTransform().SetPosition(UP * height - turn * FORWARD * distance);
        return cells.emplace_back(driver.Capture()).rgba;
    }
    // In a square picture 23 degrees wide, a distance of 1.05 shows about 0.43 units and
    // ShootFigure's 4.3 about 1.75, a face and a whole body.
    auto ShootFace(float bearing = 0) { return Shoot(bearing, 1.385f, 1.05f); }
    void ShootFigure(float bearing = 0) { Shoot(bearing, 0.82f, 4.3f); }

    void SaveSheet(const std::string& name) {
        const int count = static_cast<int>(cells.size());
        // Rounds up to whole rows: 8 cells give (8 + 3) / 4 = 2 rows, 9 give 3, and places left
        // over stay black.
        auto sheet = Pixels::Filled(COLUMNS * CELL, (count + COLUMNS - 1) / COLUMNS * CELL, Color::Black());
        for (int i = 0; i < count; ++i)
            for (int y = 0; y < CELL; ++y)
                std::copy_n(cells[i].Row(y), CELL * Pixels::CHANNELS,
                            sheet.Row(i / COLUMNS * CELL + y) + i % COLUMNS * CELL * Pixels::CHANNELS);
        const auto file = GetParam() + "-" + name + ".png";
        sample_content::Save(ProgramFolder() / "../../pictures/performers" / file, EncodePng(sheet));
        cells.clear();
    }

    void CheckMeshes() const {
        std::size_t triangles = 0;
        for (const auto* renderer : performer.root.GetComponentsInChildren<SkinnedMeshRenderer>())
            triangles += renderer->mesh->Data().indices.size() / 3;
        EXPECT_LE(triangles, TRIANGLE_BUDGET);

        // A name that the mesh lacks would quietly drive another morph.
        for (const auto& face : performer.Find<ExpressionSetting>().expressions)
            for (const auto& set :
                 {face.eyebrowBlendShape, face.eyelidBlendShape, face.mouthBlendShape, face.extraBlendShape})
                for (const auto& morph : set.BlendShapes()) {
                    const auto* renderer =
                        performer.Find<AvatarRendererReference>().GetSkinnedMeshRenderer(morph.meshName);
                    EXPECT_TRUE(renderer && renderer->mesh->FindMorph(morph.blendShapeName)) << morph.blendShapeName;
                }
    }

    /// The clip must pose her as the function does, and leave a foot on the floor.
    void Play(const std::string& name, Motion motion, int frames, int framesPerPicture) {
        auto& animator = performer.Find<Animator>();
        AssetStore files(
            AssetStore::Folder(SampleContentSource() / "Corvi" / "Prefabs/AvatarCostumes" / (GetParam() + ".bundle")));
        const auto clip = files.Load<AnimationClip>("Animation/" + name);
        ASSERT_TRUE(clip);
        for (int frame = 1; frame <= frames; ++frame) {
            animator.Pose({{{clip, frame * FRAME_SECONDS}}});
            StepFrames();
            const auto pose = PoseAt(motion, frame * FRAME_SECONDS);
            for (const auto bone : {Hips, Head, LeftLowerArm, RightUpperArm, RightLowerLeg, LeftIndexDistal})
                ASSERT_LT(Angle(animator.Bone(bone)->transform.LocalRotation(), pose.rotations[static_cast<int>(bone)]),
                          4)
                    << name << " " << frame << " " << NameOf(bone);
            const auto heightOf = [&](HumanBone bone) { return animator.Bone(bone)->transform.Position().y; };
            // The lower toe must be between 0.005 and 0.045 high, which leaves the other foot free
            // to lift.
            ASSERT_NEAR(std::min(heightOf(LeftToes), heightOf(RightToes)), 0.025, 0.02) << name << " " << frame;
            if (frame % framesPerPicture == 0) ShootFigure();
        }
    }

    Driver driver{"performers"};
    SamplePerformer performer = Enter();
    Camera& camera = *SpawnYaml(R"({Camera: {fieldOfView: 23, background: "#262046"}})").GetComponent<Camera>();
    std::vector<Pixels> cells;
};

TEST_P(PerformerSheet, HasARigAFaceAndADance) {
    for (int bone = 0; bone < HUMAN_BONE_COUNT; ++bone)
        ASSERT_TRUE(performer.Find<Animator>().Bone(static_cast<HumanBone>(bone)) || bone == static_cast<int>(Jaw))
            << bone;
    CheckMeshes();
    performer.Find<EyeHighLightRotator>().Initialize(performer.settings);

    auto& expressions = performer.Find<ExpressionPresenter>();
    Play("Idle", Motion::Idle, 420, 420);
    expressions.ChangeAutoEyeBlink(false);
    StepSeconds(1);
    for (const float bearing : {35, 90, 180}) ShootFigure(bearing);
    for (const float bearing : {0, 35, -75, 160}) Shoot(bearing, 1.24f, 1.9f);
    SaveSheet("figure");

    std::set faces{ShootFace(), ShootFace(-35)};
    // Counting down ends on expression 0, the face the mouth shapes are then blended onto; no
    // picture is taken of it here.
    for (int index = static_cast<int>(performer.Find<ExpressionSetting>().expressions.size()) - 1; index >= 0;
         --index) {
        expressions.ChangeAutoEyeBlink(true);
        expressions.ChangeExpression(index);
        StepSeconds(1);
        // A shot in mid-blink could make two equal faces look different, so blinking stops half a
        // second before the picture.
        expressions.ChangeAutoEyeBlink(false);
        StepSeconds(0.5);
        if (index > 0) faces.insert(ShootFace());
    }
    for (const LipInfo vowel : {LipInfo{100}, {0, 100}, {0, 0, 100}, {0, 0, 0, 100}, {0, 0, 0, 0, 100}}) {
        performer.Find<MouthPresenter>().BlendLip(vowel);
        faces.insert(ShootFace());
    }
    // Equal pictures collapse in the set, so the counts match only if all the faces differ; the
    // gaze shot below comes too late to be counted.
    EXPECT_EQ(faces.size(), cells.size());
    performer.Find<MouthPresenter>().BlendLip({});
    performer.Find<EyePresenter>().SetRPCTarget({0.5, 1.37, 1});
    StepSeconds(0.5);
    ShootFace();
    SaveSheet("faces");

    performer.Find<EyePresenter>().SetRPCTargetNull();
    Play("Wave", Motion::Wave, 90, 45);
    Play("Dance", Motion::Dance, 300, 30);
    SaveSheet("dance");
}

// Each name picks the performer in Enter, the bundle her clips come from and the sheets' file
// names, and it also names the test.
INSTANTIATE_TEST_SUITE_P(, PerformerSheet, testing::Values("AkariStage", "LunaLounge"),
                         [](const auto& row) { return row.param; });

}  // namespace
}  // namespace selvik
