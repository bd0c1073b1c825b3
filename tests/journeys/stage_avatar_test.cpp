/*
 * Draws sample performers and judges faces, limbs, costume and shadows mostly by the colour of
 * single points in the picture, and otherwise by the transforms of bones. The fixture prepares
 * screen, content, light and camera before each test; a point in the world is then projected
 * through that camera and its pixel compared with a threshold. The points are fixed numbers, so
 * they fit only a performer who stands at the origin in a known pose. Between a change to a
 * performer and its check the tests step frames, which gives her components time to act on it.
 */
#include <gmock/gmock.h>

#include "app/registry.h"
#include "platform/render/renderers/sprite_renderer.h"
#include "platform/render/screen.h"
#include "platform/render/view/camera.h"
#include "presentation/avatar/face/expression_presenter.h"
#include "presentation/avatar/face/expression_setting.h"
#include "presentation/avatar/face/mouth_presenter.h"
#include "presentation/avatar/look/avatar_colors.h"
#include "presentation/avatar/look/avatar_textures.h"
#include "presentation/viewer/camera_params.h"
#include "support/concert.h"
#include "support/content.h"
#include "support/driver.h"
#include "support/sample_performer.h"

namespace selvik {
namespace {

using enum HumanBone;

class StageAvatarJourney : public testing::Test {
protected:
    // The members below are built before this body runs, so the driver and the camera already
    // exist when the layers are registered and the screen is resized.
    StageAvatarJourney() {
        RegisterLayers();
        Screen::Resize({600, 600});
        InstallSampleContent("Lumen");
        SpawnYaml(R"({rotation: [25, 200, 0], Light: {color: "#FFF8F4", intensity: 0.9}})");
        StepFrames();
    }

    // The two points must differ, since their difference is the direction to look in. Every point
    // sampled later is projected through the camera as it was last placed here.
    void LookFrom(Vec3 position, Vec3 target) const {
        camera.GetTransform().SetLocalPosition(position);
        camera.GetTransform().SetLocalRotation(LookRotation(target - position));
    }
    /// Of the face of a performer who stands at the origin.
    Color FaceAt(float x, float y) const { return driver.ColorAt(camera.WorldToScreenPoint({x, y, 0.092f})); }
    // Skin is bright in red, fairly bright in green and a little warmer than grey. A colour of
    // (0.95, 0.80, 0.75) passes, while pure white fails the last test, as 1 is not above 1.05, and
    // a dark mouth fails the first.
    bool IsSkinAt(float x, float y) const {
        const Color color = FaceAt(x, y);
        return color.r > 0.75f && color.g > 0.62f && color.r > color.b + 0.05f;
    }
    // A closed lid puts skin at the eye's centre, so whatever is not skin there counts as open.
    // The side is -1 or 1 and mirrors the point across the middle of the face.
    bool IsEyeOpen(float side) const { return !IsSkinAt(side * 0.047f, 1.354f); }

    // The running test's name is part of the driver's, which keeps the tests' drivers apart. It
    // can be read here because googletest builds the fixture while its test is the current one.
    Driver driver{std::string("stage-avatar/") + testing::UnitTest::GetInstance()->current_test_info()->name()};
    Camera& camera = *SpawnYaml("{tag: MainCamera, Camera: {fieldOfView: 24}}").GetComponent<Camera>();
};

// One performer at a time stands at the origin, where the fixed points of the face are, and she is
// destroyed before the next one is made.
TEST_F(StageAvatarJourney, FacesInCloseUp) {
    LookFrom({0, 1.37f, 0.95f}, {0, 1.37f, 0});
    for (const auto spawn : {SamplePerformer::Akari, SamplePerformer::Luna}) {
        const auto performer = spawn();
        SCOPED_TRACE(performer.root.Name());
        auto& expressions = performer.Find<ExpressionPresenter>();
        driver.WaitUntil("open eyes", [&] { return IsEyeOpen(-1) && IsEyeOpen(1); });
        driver.Save("default");
        bool hasBlinked = false;
        // Looks every 5 frames for at most 500 frames and stops at the first closed eye, so that
        // the picture saved below shows the blink itself.
        for (int look = 0; look < 100 && !hasBlinked; ++look) {
            StepFrames(5);
            hasBlinked = !IsEyeOpen(1);
        }
        EXPECT_TRUE(hasBlinked);
        driver.Save("blink");

        StepSeconds(5);
        // Each performer's faces in their own order: Luna's are her head model's.
        const auto& faces = performer.Find<ExpressionSetting>().expressions;
        // Starts at 1 because face 0 is the one she begins with and is put back to after the loop.
        for (int index = 1; index < std::ssize(faces); ++index) {
            expressions.ChangeExpression(index);
            StepSeconds(0.6);
            driver.Save("expression");
            const auto& name = faces[index].name;
            // Both faces close the eye on side 1. The comparison binds tighter than the "and", so
            // on side -1 a Wink needs an open eye and Joy a closed one.
            if (name == "Joy" || name == "Wink")
                EXPECT_TRUE(!IsEyeOpen(1) && IsEyeOpen(-1) == (name == "Wink")) << name;
        }
        expressions.ChangeExpression(0);
        // From here on the eyes stay open until she is destroyed. The gaze checks below compare
        // colours inside the eye, which a lid closing at that moment would cover.
        expressions.ChangeAutoEyeBlink(false);
        StepSeconds(0.6);

        // The same point is tested before and after the vowels: skin while the mouth is closed,
        // something else once it is open.
        EXPECT_TRUE(IsSkinAt(0, 1.296f));
        for (const LipInfo vowel : {LipInfo{0, 100, 0, 0, 0}, LipInfo{0, 0, 0, 0, 100}, LipInfo{100, 0, 0, 0, 0}}) {
            performer.Find<MouthPresenter>().BlendLip(vowel);
            StepFrames();
            driver.Save("vowel");
        }
        // Judges only the last of the three vowels, whose weights are still in force. The others
        // are just saved as pictures.
        EXPECT_FALSE(IsSkinAt(0, 1.296f));

        // The white shows on the side that she looks away from.
        for (const float side : {-1.f, 1.f}) {
            performer.Find<EyePresenter>().SetRPCTarget({side * 0.5f, 1.37f, 1});
            StepSeconds(0.5);
            driver.Save("gaze");
            // Green stands for brightness here. With side 1 the points are x = 0.031 and x =
            // 0.067, and the first, away from the target, must be brighter by 0.15; with side -1
            // the two change places.
            EXPECT_GT(FaceAt(0.049f - side * 0.018f, 1.357f).g, FaceAt(0.049f + side * 0.018f, 1.357f).g + 0.15f);
        }
        performer.root.Destroy();
        StepFrames();
    }
}

TEST_F(StageAvatarJourney, BothStrikeAPose) {
    const auto akari = SamplePerformer::Akari(), luna = SamplePerformer::Luna();
    SpawnYaml(
        R"({scale: [6, 0.02, 6], position: [0, -0.011, 0], MeshRenderer: {mesh: Shapes/Box, materials: [{shader: Lit, _Color: "#4A4480"}]}})");
    akari.root.transform.SetLocalPosition(RIGHT * 0.42f);
    luna.root.transform.SetLocalPosition(RIGHT * -0.42f);
    // The jaw alone may be missing: for it the left side of the "or" is already true, so its
    // transform is not asked for.
    for (int bone = 0; bone < HUMAN_BONE_COUNT; ++bone)
        EXPECT_TRUE(bone == static_cast<int>(Jaw) || luna.settings.GetBoneTransform(static_cast<HumanBone>(bone)))
            << bone;
    LookFrom({0, 1.1f, 4.4f}, {0, 0.8f, 0});
    StepSeconds(1);
    driver.Save("front");

    const auto& tail = akari.root.Find("Hips/Spine/Chest/UpperChest/Neck/Head/LeftTail1")->transform;
    // Kept by value, since the reference to the tail's transform follows each later movement.
    const Quat atRest = tail.LocalRotation();
    for (const auto* performer : {&akari, &luna}) {
        performer->Turn(Spine, {0, 10, 6});
        performer->Turn(Head, {0, 12, -10});
        performer->Turn(RightUpperArm, {0, -15, -20});
        performer->Turn(RightLowerArm, {0, -10, 105});
        performer->Turn(RightHand, {-80, 0, 0});
        performer->Turn(LeftUpperLeg, {-12, 0, -4});
        performer->Turn(LeftLowerLeg, {75, 0, 0});
    }
    StepFrames(3);
    // No turn above names the tail, so its change of more than 2 degrees has to come from its
    // following the body.
    EXPECT_GT(Angle(tail.LocalRotation(), atRest), 2);
    // The hand was turned by 80 degrees, and the forearm's twist bone must have taken up half of
    // that, 40, give or take 1.
    EXPECT_NEAR(Angle(akari.Bone(RightLowerArm).Find("RightArmTwist")->transform.LocalRotation(), Quat()), 40, 1);
    StepSeconds(1);
    driver.Save("pose");
    // No frames are stepped between the views, so they show one and the same pose.
    LookFrom({1.6f, 1.4f, 2.0f}, {0.1f, 1.15f, 0});
    driver.Save("three-quarter");
    LookFrom({-2.2f, 1.2f, -3.6f}, {0, 0.8f, 0});
    driver.Save("back");
}

TEST_F(StageAvatarJourney, CostumeFollowsTheLegsAndTheRoomsPresets) {
    InstallSampleContent("Corvi");
    // As the app has it load texture presets from the content.
    AssetLoadManager::RegisterDelegates<CameraParams, AvatarTextureSettings>();
    const auto akari = SamplePerformer::Akari();
    SpawnYaml(
        R"({scale: [6, 0.02, 6], position: [0, -0.011, 0], MeshRenderer: {mesh: Shapes/Box, materials: [{shader: Lit, _Color: "#A8A4C8"}]}})");
    LookFrom({0.7f, 0.95f, 2.9f}, {0, 0.5f, 0});
    // The return type is spelled out because a lambda with a deduced type would return a copy of
    // the renderer. For "L" the path ends in ShadowL/ShadowL_Spr0.
    const auto sprite = [&](const char* side) -> const SpriteRenderer& {
        const std::string name = std::string("Shadow") + side;
        return *akari.root.Find("FootShadow/" + name + "/" + name + "_Spr0")->GetComponent<SpriteRenderer>();
    };
    // Reads the picture anew on each call, at a fixed point on the front of the skirt, so results
    // compare only while her legs are in the same pose.
    const auto skirt = [&] { return driver.ColorAt(camera.WorldToScreenPoint({0.02f, 0.84f, 0.16f})); };
    StepSeconds(1);
    // A shadow under each foot, on the floor, as dark as the costume's lamp says.
    for (const char* side : {"L", "R"}) {
        // 0x9E is 158, and 158 / 255 is about 0.62.
        EXPECT_NEAR(sprite(side).color.a, 0x9E / 255.0f, 0.02f) << side;
        EXPECT_NEAR(sprite(side).GetTransform().Position().y, 0.01f, 0.005f) << side;
    }
    driver.Save("shadows");
    // Her hands' bodies, for props of the room to meet, go where her hands go.
    for (const auto hand : {HumanBone::LeftHand, HumanBone::RightHand}) {
        const auto& body = akari.root.Find("HandBodies/" + std::string(NameOf(hand)))->transform;
        EXPECT_LT(glm::distance(body.Position(), akari.Bone(hand).transform.Position()), 0.001f) << NameOf(hand);
    }

    // The left thigh rises: the hem over it lifts, the centre's half as much, and that foot's shadow fades and shrinks.
    const auto& frontLeft = akari.root.Find("Hips/SkirtFrontLeft1")->transform;
    const auto& back = akari.root.Find("Hips/SkirtBack1")->transform;
    const Quat frontLeftAtRest = frontLeft.LocalRotation(), backAtRest = back.LocalRotation();
    akari.Turn(HumanBone::LeftUpperLeg, {-70, 0, 0});
    akari.Turn(HumanBone::LeftLowerLeg, {80, 0, 0});
    StepSeconds(0.5);
    EXPECT_GT(Angle(frontLeft.LocalRotation(), frontLeftAtRest), 8);
    EXPECT_LT(Angle(back.LocalRotation(), backAtRest), 1) << "the back is away from the thigh";
    // The right foot stays on the floor and serves as the measure: the left shadow must have lost
    // over a fifth of its opacity against it.
    EXPECT_LT(sprite("L").color.a, sprite("R").color.a * 0.8f);
    EXPECT_LT(akari.root.Find("FootShadow/ShadowL")->transform.LocalScale().x, 0.9f);
    driver.Save("hem");
    // The legs go down again before any colour is read, as a lifted hem would move the cloth under
    // the sampled point.
    akari.Turn(HumanBone::LeftUpperLeg, {0, 0, 0});
    akari.Turn(HumanBone::LeftLowerLeg, {0, 0, 0});
    StepSeconds(1);

    // The room's colour preset shades the skirt; its texture preset dresses her in her partner's blue, material for
    // material.
    const Color own = skirt();
    EXPECT_GT(own.r, own.b + 0.1f) << "her own pink";
    akari.Find<AvatarShaderColorChanger>().ChangeColor(1);
    StepSeconds(1);
    EXPECT_LT(skirt().r, own.r - 0.05f);
    driver.Save("evening-shade");
    // Going back to preset 0 must restore the red to within 0.02, which shows that the shade does
    // not build up from one change to the next.
    akari.Find<AvatarShaderColorChanger>().ChangeColor(0);
    StepSeconds(1);
    EXPECT_NEAR(skirt().r, own.r, 0.02f);

    // Counted before the change, because a texture preset has to replace materials one for one and
    // neither add nor drop any.
    const auto materials = akari.root.Find("Costume")->GetComponent<SkinnedMeshRenderer>()->SharedMaterials().size();
    akari.Find<AvatarTextureChanger>().ChangeTexture(akari.Find<AvatarTextureData>().Find(1)->Settings());
    StepFrames();
    EXPECT_EQ(akari.root.Find("Costume")->GetComponent<SkinnedMeshRenderer>()->SharedMaterials().size(), materials);
    EXPECT_GT(skirt().b, skirt().r + 0.1f) << "her partner's blue";
    driver.Save("partner-colours");
    akari.Find<AvatarTextureChanger>().ChangeTexture(akari.Find<AvatarTextureData>().Find(0)->Settings());
    StepFrames();
    EXPECT_NEAR(skirt().r, own.r, 0.02f) << "a preset of her own colours looks as she does";
    EXPECT_NEAR(skirt().b, own.b, 0.02f);
}

}  // namespace

}  // namespace selvik
