/*
 * Plays out stage effects in simulated time and reads back what they leave in the scene: overlay
 * colours, material colours, transforms and renderer properties. A test builds its objects from a
 * prefab or from YAML, calls the component under test, lets StepFrames or StepSeconds carry the
 * effect forward, and then compares. The order of calls is part of what is tested, since fades
 * queue behind or cut one another, poses compete with resets, and a name must be set before a
 * sequencer is bound. The crowd test at the end runs without the fixture that registers the
 * layers.
 */
#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/content/core_share_asset_loader.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/search.h"
#include "presentation/beat/beat_per_minute.h"
#include "presentation/beat/sequencer.h"
#include "presentation/crowd/audience_material_setter.h"
#include "presentation/lights/image_fader.h"
#include "presentation/props/physic_prop.h"
#include "presentation/scenery/sound_meters.h"
#include "support/concert.h"
#include "support/crowd.h"
#include "support/frames.h"
#include "support/near.h"

namespace selvik {
namespace {

using namespace Tamber;

// GoogleTest builds a new fixture for each TEST_F, so the layers are registered before any test
// body spawns YAML.
struct Stage : testing::Test {
    Stage() { RegisterLayers(); }
};

TEST_F(Stage, BuiltInTemplatesLoad) {
    for (const char* path : {"Prefabs/MyPenlight", "Prefabs/Audience/AudienceDefaultPositions"})
        EXPECT_TRUE(AssetStore::BuiltIn().Load<Template>(path)) << path;
}

TEST_F(Stage, FadesWaitTheirTurnAndEachCallbackRunsOnce) {
    auto& fader = *AssetStore::BuiltIn().Load<Template>("Prefabs/ImageFader")->Instantiate().GetComponent<ImageFader>();
    std::string order;
    // The nested fade is asked for only when the first one ends. By then FadeIn is already
    // waiting, so c comes after b and the order is "abc".
    fader.FadeOut(0, [&] {
        order += 'a';
        fader.FadeOut(0.2f, [&] { order += 'c'; });
    });
    // This nine-second preset is still waiting when FadeIn is asked for, and must be dropped. If
    // it ran first, the overlay could not be halfway through the one-second FadeIn after 0.5
    // seconds.
    fader.Fade(2, 9);
    fader.FadeIn(1, [&] { order += 'b'; });
    StepSeconds(0.5);
    EXPECT_NEAR(fader.OverlayColor().a, 0.5, 0.05);
    // Brings the total to 1.5 seconds, enough for fades of 0, 1 and 0.2 seconds one after the
    // other.
    StepSeconds(1);
    EXPECT_EQ(order, "abc");
    EXPECT_EQ(fader.OverlayColor(), Color::Black());

    // Two colours set before the next frame add up instead of the second replacing the first: red
    // is 0.5 + 0.5 = 1.
    for (int i = 0; i < 2; ++i) fader.SetColor({0.5, 0, 0, 0.5});
    StepFrames(2);
    EXPECT_EQ(fader.OverlayColor(), (Color{1, 0, 0, 1}));
}

TEST_F(Stage, AFlowsFadeNeverWaitsBehindAStageLightPreset) {
    auto& fader = *AssetStore::BuiltIn().Load<Template>("Prefabs/ImageFader")->Instantiate().GetComponent<ImageFader>();
    int ended = 0;
    // A long preset to black is under way when a flow fades out: the flow goes on from where the preset stands.
    fader.Fade(0, 10);
    StepSeconds(2);
    // Two of the preset's ten seconds have passed, so the alpha is 2 / 10 = 0.2.
    EXPECT_NEAR(fader.OverlayColor().a, 0.2, 0.02);
    fader.FadeOut(1, [&] { ++ended; });
    StepSeconds(0.5);
    // The flow starts from the alpha of 0.2 that the preset had reached and covers half of what is
    // left: 0.2 + 0.8 * 0.5 = 0.6. A start from clear would give 0.5.
    EXPECT_NEAR(fader.OverlayColor().a, 0.6, 0.05);
    StepSeconds(0.6);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(fader.GetState(), ImageFader::State::None) << "the preset that was cut does not come back";

    // A preset asked for during a flow's fade waits for it; a flow's fade drops a preset that has not run yet.
    fader.FadeIn(1, [&] { ++ended; });
    fader.Fade(0, 1);
    StepSeconds(1.1);
    EXPECT_EQ(ended, 2);
    // FadeIn took one second of the 1.1, so the waiting preset has just begun and is what the
    // state reports.
    EXPECT_EQ(fader.GetState(), ImageFader::State::Other);
    // Cuts the preset that is running. The five-second preset asked for next is then dropped by
    // FadeOut while it waits, so two flow fades of 0.5 seconds end within 1.1 seconds.
    fader.FadeIn(0.5f, [&] { ++ended; });
    fader.Fade(0, 5);
    fader.FadeOut(0.5f, [&] { ++ended; });
    StepSeconds(1.1);
    EXPECT_EQ(ended, 4);
    EXPECT_EQ(fader.GetState(), ImageFader::State::None);
    EXPECT_EQ(fader.OverlayColor(), Color::Black());
}

TEST_F(Stage, ASpotLightPointsAtItsTarget) {
    // The component sits on Aim and turns the lens nested two levels below Rig. Aim also lists
    // itself as a light although it has neither of the named children, and that entry must do no
    // harm.
    SpawnYaml(
        "{children: [{name: Rig, position: [1, 5, 2], children: [{name: spjunctionY, children: [{name: "
        "splightlensX}]}]},"
        " {name: Aim, position: [4, 1, 2], SpotLightLookTarget: {spotLights: [Rig, Aim]}}]}");
    StepFrames();
    // The beam leaves along the lens's downward axis. From Rig (1, 5, 2) to Aim (4, 1, 2) is (3,
    // -4, 0), of length 5, which gives the direction (0.6, -0.8, 0).
    EXPECT_THAT(-FindObject("splightlensX")->transform.Up(), IsNear(Vec3(0.6, -0.8, 0)));
}

TEST_F(Stage, TargetsAreCountedInOrder) {
    // A group of digits holds the targets of one step, and a space ends the step. Double pairs a
    // target with its mirror, so eight targets give 07, 16, 25 and 34 before starting over. With a
    // single target the two halves of the pair are the same, and it must be listed once, as "0"
    // and not "00".
    const std::tuple<CountType, int, std::string> CASES[] = {
        {CountType::Normal, 4, "0 1 2 3 0 "},         {CountType::Reverse, 4, "3 2 1 0 3 "},
        {CountType::Pingpong, 4, "0 1 2 3 2 1 0 1 "}, {CountType::Pingpong, 1, "0 0 0 "},
        {CountType::Double, 8, "07 16 25 34 07 "},    {CountType::Double_Rev, 8, "43 52 61 70 43 "},
        {CountType::Double_Rev, 1, "0 0 "},           {CountType::Double_Pingpong, 8, "07 07 16 25 34 43 52 61 70 07 "},
    };
    for (const auto& [type, count, expected] : CASES) {
        TargetStepper stepper;
        stepper.Restart(type, count);
        std::string seen;
        // The length of the expected text decides how many steps are taken. The space is added
        // even after a step without targets, so the loop still ends.
        for (; seen.size() < expected.size(); seen += ' ')
            for (const int target : stepper.Step({true, type}, count)) seen += std::to_string(target);
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(Stage, ASequencerFlashesAndMovesItsPlayersOnTheBeat) {
    auto& lamp = SpawnYaml(R"(
BeatPerMinute: {}
Tamber.SoundManager: {_bankSize: 1}
MeshRenderer: {mesh: Shapes/Box, materials: [{shader: Lit, _Color: "#00FF00"}]}
PlayColor: {_target: [.], _colorProperty: _Color}
PlayTransform: {moveTrs: [.]}
Sequencer: {_onBeatD4: [true, false, false, false], _useColor: true, playColorReferences: [Absent, Lamp], _attackTime: 0,
  _colorA: "#000000", _colorB: "#FFFFFF", _releaseTime: 0.1, _useTransform: true, _playTransform: [.], _usePos: true, _endPos: [0, 2, 0]}
)");
    // The sequencer refers to its player as Lamp, so the object needs that name before Bind.
    // Absent matches no object and must not keep Lamp from being played.
    lamp.SetName("Lamp");
    lamp.GetComponent<Sequencer>()->Bind(FindComponents<PlayColor>(), {});
    const auto material = lamp.GetComponent<Renderer>()->SharedMaterial();
    int flashes = 0;
    for (int frame = 0; frame < 110; ++frame) {
        // Read before the frame is stepped, so that only a change to white counts and a flash that
        // stays lit for several frames is counted once.
        const bool wasLit = material->MainColor() == Color::White();
        StepFrames();
        flashes += !wasLit && material->MainColor() == Color::White();
    }
    EXPECT_EQ(flashes, 4);
    EXPECT_EQ(material->MainColor(), Color::Black());
    EXPECT_GT(lamp.transform.Position().y, 1);

    // Switching the object off must undo what the sequencer did: the material returns to its own
    // green, the object to its starting place, and the static beat count to zero, where later
    // tests expect it.
    lamp.SetActive(false);
    EXPECT_EQ(material->MainColor(), (Color{0, 1, 0}));
    EXPECT_EQ(lamp.transform.Position(), Vec3(0));
    EXPECT_EQ(BeatPerMinute::full.count, 0);
}

TEST_F(Stage, APropFollowsThePosesThatItGets) {
    auto& object = SpawnYaml("{PhysicProp: {}, children: [{RigidBody: {}}, {RigidBody: {}, RigidJoint: {}}]}");
    auto& prop = *object.GetComponent<PhysicProp>();
    LiveShare::PhysicProp record;
    record.Position = UP;
    record.Rotation = {};
    prop.Initialize(record);
    // One pose for two children: the first moves to it, and the second, which gets none, stays at
    // the record's position.
    const Vec3 poses[] = {{3, 0, 0}};
    prop.SetTransform(poses, poses);
    prop.PlayHitSound(1);
    StepFrames(4);
    // Neither kind of component may be left, because a simulated body or joint would pull the
    // children away from the poses they are given.
    EXPECT_FALSE(FindComponent<RigidBody>() || FindComponent<RigidJoint>());
    EXPECT_THAT(object.Child(0).transform.Position(), IsNear(poses[0]));
    EXPECT_THAT(object.Child(1).transform.Position(), IsNear(UP));
    prop.InitializePhysic();
    // No frame is stepped here, so InitializePhysic itself has to put the child back at the
    // record's position.
    EXPECT_THAT(object.Child(0).transform.Position(), IsNear(UP));
}

TEST_F(Stage, PropsAreCreatedOnceWhenTheyAreFirstListed) {
    CoreShareAssetLoader::CreateModelFromTSV("Scene", "names\ntypes\n1\tHall\tHall");
    // Two header lines come before the rows. The last three columns of row 3 are the place that
    // ResetProp returns the box to, (0, 2, 0).
    CoreShareAssetLoader::CreateModelFromTSV("PhysicProp", "names\ntypes\n7\t1\ta\tBall\n3\t1\tb\tBox\t0\t2\t0");
    auto& props = SceneObject::Create("Props").AddComponent<PhysicPropRenderer>();
    std::vector<int> created;
    const auto show = [&](const std::vector<int>& ids) {
        props.UpdateProps(ids, *Scene::Find(1), [&](const LiveShare::PhysicProp& record, PhysicPropRenderer&) {
            created.push_back(record.id);
            auto* prop = SpawnYaml("{PhysicProp: {}, RigidBody: {}}").GetComponent<PhysicProp>();
            prop->Initialize(record);
            return prop;
        });
    };
    // Id 99 is not in the table, so only 3 reaches the callback. The empty list then hides the
    // prop without discarding it, and listing 3 again shows the same one, which is why the
    // callback ran once.
    show({3, 99});
    show({});
    EXPECT_FALSE(FindComponent<PhysicProp>());
    show({3});
    EXPECT_TRUE(FindComponent<PhysicProp>());
    EXPECT_THAT(created, testing::ElementsAre(3));
    // Id 7 has a record but was never listed and 99 has no record, so neither has a transform.
    EXPECT_FALSE(props.GetPropTransform(7) || props.GetPropTransform(99));

    const Vec3 pose[] = {{5, 0, 0}}, broken[] = {{NAN, 0, 0}};
    for (const int id : {3, 7, 99}) props.UpdateTransform(id, pose, pose);
    // The pose holds a NaN and must be ignored, leaving the prop at the last good one, (5, 0, 0).
    props.UpdateTransform(3, broken, pose);
    StepFrames(4);
    EXPECT_THAT(props.GetPropTransform(3)->Position(), IsNear(pose[0]));
    props.UpdateTransform(3, pose, pose);
    // Comes right after a new pose with no frame between them, so the reset has to win over a pose
    // that may still be under way.
    props.ResetProp(3);
    StepFrames(4);
    EXPECT_THAT(props.GetPropTransform(3)->Position(), IsNear(Vec3(0, 2, 0)));
}

TEST_F(Stage, TheFarCrowdTakesUpToSevenColoursAndKeepsTheRest) {
    auto& sea =
        SpawnYaml("{AudienceMaterialSetter: {rendrerers: [.]}, MeshRenderer: {materials: [Materials/Crowd/Sea]}}");
    auto& setter = *sea.GetComponent<AudienceMaterialSetter>();
    // Nine colours are two more than the material takes. The three that follow replace _Color1 to
    // _Color3 only, so _Color4 is still black.
    setter.SetColors(std::vector(9, Color::Black()));
    setter.SetColors(std::vector(3, Color::White()));
    setter.SetColorRate(std::vector(9, 0.25f));
    setter.SetTime(4);
    const auto& block = sea.GetComponent<Renderer>()->GetPropertyBlock();
    EXPECT_EQ(block.GetColor(PropertyIdOf("_Color3")), Color::White());
    EXPECT_EQ(block.GetColor(PropertyIdOf("_Color4")), Color::Black());
    EXPECT_EQ(block.GetFloat(PropertyIdOf("_Color7Rate")), 0.25f);
    EXPECT_EQ(block.GetFloat(PropertyIdOf("_MotionTime")), 4);
}

TEST_F(Stage, TheVoiceMeterSettlesAtTheLevel) {
    auto& meter =
        SpawnYaml("MaxVolumeVoiceDecibelController: {scalingObjectDatas: [{ScalingObject: ., MinScale: 0.5}]}");
    // Only the lower scale, 0.5, is set in the YAML, so the 2 expected at level 100 is the
    // component's default. Two seconds per level give the scale time to settle.
    for (const auto& [level, scale] : {std::pair{100, 2.f}, {0, 0.5f}}) {
        meter.GetComponent<MaxVolumeVoiceDecibelController>()->UpdateValue(level);
        StepSeconds(2);
        EXPECT_THAT(meter.transform.LocalScale(), IsNear(Vec3(scale)));
    }
}

TEST(JobCrowdThread, FollowsItsSeatsAndSwingsOnlyBeforeTheCamera) {
    SpawnYaml("{tag: MainCamera, position: [0, 1, -0.3], Camera: {}}");
    const auto group = SeatCrowd(AudienceType::JobSystem, 60);
    // Seat 1 stays in view but has its swing turned off. Seat 2 is moved to z = -9, behind the
    // camera at z = -0.3, so its body has to follow the seat without swinging.
    group->Data().IsSwings[1] = 0;
    FindObject("AudienceJS2")->transform.SetPosition({0, 0, -9});
    group->Update(0.5f);
    StepFrames();
    EXPECT_THAT(FindObject("AudienceBody2")->transform.Position(), IsNear(Vec3(0, 0, -9)));
    // The body itself follows the seat, and the swing shows as an offset of its first child. A
    // child still at zero is therefore not swinging.
    for (const auto& [seat, moves] : {std::pair{"0", true}, {"1", false}, {"2", false}, {"50", false}})
        EXPECT_EQ(FindObject(std::string("AudienceBody") + seat)->Child(0).transform.LocalPosition() != Vec3(0), moves)
            << seat;
}

}  // namespace
}  // namespace selvik
