/*
 * Sends room calls from a server in memory to the receivers of scene props and physics props, and
 * checks which objects appear below them, where they stand and which triggers fire. The fixture
 * installs tables and prefabs, sets the visit's scene, spawns the two networked objects and then
 * admits the client. Call addresses one object by id and steps a frame so that the message is
 * handled. Order matters within a test: a list of ids has to make a prop before a pose or trigger
 * can affect it.
 */
#include "timeline/props/scene_props.h"

#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/master/tables.h"
#include "core/util/resources_util.h"
#include "core/util/scene_object_util.h"
#include "core/visit/in_game_option.h"
#include "platform/room/zrk_network.h"
#include "realtime/gaze/look_target_manager.h"
#include "support/content.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/memory_room.h"
#include "support/near.h"
#include "timeline/props/physic_prop_receiver.h"

namespace selvik {
namespace {

using namespace testing;

// These must equal the customId values in Room/Props.yaml and Room/Physics.yaml below; the object
// without renderers uses 2002.
constexpr std::uint32_t PROPS_ID = 2000, PHYSICS_ID = 2001;

// After two heading lines, a row holds id, scene, label and file, then three position values, four
// rotation values and three scale values. Ids 1, 3 and 5 belong to scene 1 and give the slots
// Truss, Ball, Door in Made(); 7 belongs to scene 2.
const char* const SCENE_PROPS =
    "id\tsceneId\tlabel\tfileName\tpos\t\t\trot\t\t\t\tscl\nint\n"
    "1\t1\ttruss\tTruss\t0\t0\t0\t0\t0\t0\t1\t1\t1\t1\n"
    "3\t1\tball\tBall\t1\t2\t3\t0\t0\t0\t1\t1\t1\t1\n"
    "5\t1\tdoor\tDoor\t0\t0\t0\t0\t0\t0\t1\t1\t1\t1\n"
    "7\t2\telsewhere\tBall\t0\t0\t0\t0\t0\t0\t1\t1\t1\t1\n";

// The transition names no source state. Its trigger is the name that AnimationTriggers must report
// for the door.
const char* const SPIN = R"(
states:
  - {name: Still}
  - {name: Spin}
transitions:
  - {to: Spin, trigger: spin})";

/// This client in a room in memory, in the venue "Hall" with three stage props, a door that can spin among them.
class SceneProps : public Test {
protected:
    SceneProps() {
        RegisterLayers();
        // The rock is listed in the physics table but has no prefab. The ball's Animator has no
        // controller and therefore no triggers, while the door's Animator sits on its child Leaf.
        InstallContent("Corvi",
                       {{"Data/TSV/scene.tsv", "id\tlabel\tfileName\nint\ttext\ttext\n1\thall\tHall\n"},
                        {"Data/TSV/scene_prop.tsv", SCENE_PROPS},
                        {"Data/TSV/physic_prop.tsv",
                         "id\tsceneId\tlabel\tfileName\tpos\t\t\trot\t\t\t\tvel\nint\n"
                         "2\t1\tcrate\tCrate\t0\t1\t0\t0\t0\t0\t1\t0\t0\t0\n"
                         "4\t1\trock\tRock\t0\t0\t0\t0\t0\t0\t1\t0\t0\t0\n"},
                        {"prefabs/physicprops/crate.yaml", "PhysicProp: {}\nchildren: [{name: Lid, RigidBody: {}}]"},
                        {"Prefabs/SceneProps/truss.yaml", "{}"},
                        {"Prefabs/SceneProps/ball.yaml", "Animator: {}"},
                        {"Prefabs/SceneProps/door.yaml", "children: [{name: Leaf, Animator: {controller: Spin}}]"}});
        // Scene 1 is looked up in the table installed just above, so the content has to come
        // first.
        auto option = std::make_shared<InGameOption>();
        option->CurrentScene = Scene::Find(1);
        InGameOptionObject::Create<InGameOptionObject>(option);
        // "propRenderer: ." points a receiver at the renderer on its own object. Room/Bare leaves
        // the field out, to test a receiver without one.
        AssetStore::BuiltIn().Mount(FilesInMemory(
            {{"Spin.yaml", SPIN},
             {"Room/Props.yaml",
              "ZrkIdentity: {customId: 2000}\nScenePropRenderer: {}\nScenePropReceiver: {propRenderer: .}"},
             {"Room/Bare.yaml", "ZrkIdentity: {customId: 2002}\nScenePropReceiver: {}\nPhysicPropReceiver: {}"},
             {"Room/Physics.yaml",
              "ZrkIdentity: {customId: 2001}\nPhysicPropRenderer: {}\nPhysicPropReceiver: {propRenderer: .}"}}));
        props = &SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate("Room/Props"));
        physics = &SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate("Room/Physics"));
        StepFrames(1);
        // The 6 here is the sender that Call writes into its messages.
        EXPECT_TRUE(server.Admit(1, {}, {6}, MemoryRoom::Operator()));
    }
    // The connection is held behind static functions and would outlast the fixture. This body runs
    // before the members are destroyed, so the server still exists while the client disconnects.
    ~SceneProps() override { ZrkNetwork::DisconnectServer(); }

    void Call(std::uint32_t id, std::string method, std::vector<RoomValue> arguments) {
        server.Send(wire::Call{.objectId = id,
                               .method = std::move(method),
                               .marker = RpcMarker::Operatable,
                               .arguments = std::move(arguments),
                               .sender = 6});
        StepFrames(1);
    }
    // The list is the full set of props to show: a prop that is already made and missing from the
    // list gets hidden.
    void Show(std::vector<std::int32_t> ids) { Call(PROPS_ID, "ReceiveScenePropIds", {std::move(ids)}); }
    // Instances carry the suffix "(Clone)". The result is null for a prop that has not been made.
    SceneObject* Prop(std::string_view name) const { return props->Find(std::string(name) + "(Clone)"); }
    /// The props that are made, and whether each is shown, in record order.
    std::vector<std::string> Made() const {
        // PropObjects has a slot per record of this scene, and a slot stays null until its prop is
        // first shown; that is the "-" here.
        std::vector<std::string> made;
        for (const auto* object : props->GetComponent<ScenePropRenderer>()->PropObjects())
            made.push_back(!object ? "-" : object->Name() + (object->IsActiveSelf() ? " on" : " off"));
        return made;
    }

    MemoryRoom server;
    SceneObject* props = nullptr;
    SceneObject* physics = nullptr;
};

TEST_F(SceneProps, MakesEachPropAtItsFirstShowingAndThenOnlyShowsOrHidesIt) {
    // Before any list there is nothing to move.
    Call(PROPS_ID, "ReceivePosition", {std::int32_t{3}, Vec3(9, 9, 9)});
    // 99 matches no record and is skipped without disturbing 3 and 5. Truss is not listed, so its
    // slot stays empty.
    Show({3, 5, 99});
    EXPECT_THAT(Made(), ElementsAre("-", "Ball(Clone) on", "Door(Clone) on"));
    EXPECT_THAT(Prop("Ball")->transform.LocalPosition(), IsNear(Vec3(1, 2, 3)));
    // Kept to prove below that hiding and showing again reuses the same object instead of making a
    // second one.
    const Ref ball = *Prop("Ball");
    Show({5});
    EXPECT_THAT(Made(), ElementsAre("-", "Ball(Clone) off", "Door(Clone) on"));
    Show({3});
    EXPECT_THAT(Made(), ElementsAre("-", "Ball(Clone) on", "Door(Clone) off"));
    EXPECT_EQ(Prop("Ball"), ball.Get());
    EXPECT_EQ(props->ChildCount(), 2);

    // A prop not made yet, and an id of no record, take no pose.
    Call(PROPS_ID, "ReceivePosition", {std::int32_t{1}, Vec3(4, 4, 4)});
    // 7 does have a row in the table, but for scene 2, so this venue has no prop for it.
    Call(PROPS_ID, "ReceivePosition", {std::int32_t{7}, Vec3(4, 4, 4)});
    Call(PROPS_ID, "ReceivePosition", {std::int32_t{3}, Vec3(0, 5, 0)});
    Call(PROPS_ID, "ReceiveRotation", {std::int32_t{3}, Vec3(0, 90, 0)});
    EXPECT_THAT(Made(), ElementsAre("-", "Ball(Clone) on", "Door(Clone) off"));
    EXPECT_THAT(ball->transform.Position(), IsNear(Vec3(0, 5, 0)));
    // The rotation arrives as Euler angles in degrees: 90 about y turns forward (0, 0, 1) into (1,
    // 0, 0).
    EXPECT_THAT(ball->transform.Rotation() * Vec3(0, 0, 1), IsNear(Vec3(1, 0, 0)));

    // The gaze targets find the props that are made.
    LookTargetManager::Create();
    // The targets are gathered by this call, so it has to come after the props were made. Truss
    // was never shown and has no target.
    LookTargetManager::Instance()->UpdateLookTargets();
    EXPECT_EQ(LookTargetManager::Instance()->GetPropLookTarget(3), ball.Get());
    EXPECT_EQ(LookTargetManager::Instance()->GetPropLookTarget(1), nullptr);
}

TEST_F(SceneProps, FiresTriggersOnlyOnAnimatorsThatHaveThem) {
    Show({3, 5});
    auto* door = Prop("Door")->GetComponent<ScenePropAnimationPresenter>();
    // The presenter sits on the prop's root, yet it must find the trigger of the Animator on the
    // child Leaf.
    EXPECT_THAT(door->AnimationTriggers(), ElementsAre("spin"));
    EXPECT_THAT(Prop("Ball")->GetComponent<ScenePropAnimationPresenter>()->AnimationTriggers(), IsEmpty());
    Call(PROPS_ID, "ReceiveAnimation", {std::int32_t{3}, "spin"});
    // An Animator without this trigger must not gain a parameter of that name.
    EXPECT_EQ(Prop("Ball")->GetComponent<Animator>()->GetFloat("spin"), 0);
    // A prop not made ignores it.
    Call(PROPS_ID, "ReceiveAnimation", {std::int32_t{1}, "spin"});
    Call(PROPS_ID, "ReceiveAnimation", {std::int32_t{5}, "spin"});
    StepFrames(2);
    EXPECT_EQ(Prop("Door")->Find("Leaf")->GetComponent<Animator>()->StateName(), "Spin");
}

TEST_F(SceneProps, CallsOfAnotherShapeChangeNothing) {
    Show({1});
    EXPECT_THAT(Made(), ElementsAre("Truss(Clone) on", "-", "-"));
    // In turn: a list of floats instead of ids, a single id instead of a list, and a valid list
    // followed by an extra argument. Had one been accepted, Ball would appear or Truss would
    // vanish.
    for (auto arguments : std::vector<std::vector<RoomValue>>{
             {std::vector<float>{3}}, {std::int32_t{3}}, {std::vector<std::int32_t>{3}, std::int32_t{1}}})
        Call(PROPS_ID, "ReceiveScenePropIds", std::move(arguments));
    Call(PROPS_ID, "ReceivePosition", {std::int32_t{1}});
    // The rotation must come as a Vec3 of angles; a quaternion is a different shape and is
    // dropped.
    Call(PROPS_ID, "ReceiveRotation", {std::int32_t{1}, Quat()});
    EXPECT_THAT(Made(), ElementsAre("Truss(Clone) on", "-", "-"));

    // Receivers that were given no renderer do nothing.
    auto& bare = SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate("Room/Bare"));
    StepFrames(1);
    Call(2002, "ReceiveScenePropIds", {std::vector<std::int32_t>{3}});
    Call(2002, "ReceiveAnimation", {std::int32_t{3}, "spin"});
    Call(2002, "ReceivePhysicPropIds", {std::vector<std::int32_t>{2}});
    Call(2002, "ReceiveHitSoundPlay", {std::int32_t{2}, 1.0f});
    EXPECT_EQ(bare.ChildCount(), 0);
    EXPECT_THAT(Made(), ElementsAre("Truss(Clone) on", "-", "-"));
}

TEST_F(SceneProps, PhysicsPropsAreMadeFromTheContentAndFollowTheirPoses) {
    const LogCapture log;
    Call(PHYSICS_ID, "ReceivePhysicPropIds", {std::vector<std::int32_t>{2, 4}});
    // The content has no model for the rock: it is not made, and the venue goes on.
    EXPECT_THAT(log.Lines(), Contains(HasSubstr("prefabs/physicprops/rock")));
    ASSERT_EQ(physics->ChildCount(), 1);
    auto& crate = *physics->Find("crate(Clone)");
    EXPECT_THAT(crate.transform.Position(), IsNear(Vec3(0, 1, 0)));
    // The two lists hold positions and rotations of the prop's rigid bodies. The crate has one
    // body, Lid, hence one value in each.
    Call(PHYSICS_ID, "ReceiveTransform",
         {std::int32_t{2}, std::vector<Vec3>{Vec3(0, 3, 0)}, std::vector<Vec3>{Vec3(0, 90, 0)}});
    StepSeconds(0.2);
    EXPECT_THAT(crate.Find("Lid")->transform.Position(), IsNear(Vec3(0, 3, 0)));
    // Poses of another shape, and for a prop that is not made, change nothing.
    Call(PHYSICS_ID, "ReceiveTransform", {std::int32_t{2}, std::vector<Vec3>{Vec3(0, 7, 0)}});
    Call(PHYSICS_ID, "ReceiveTransform",
         {std::int32_t{4}, std::vector<Vec3>{Vec3(0, 7, 0)}, std::vector<Vec3>{Vec3(0, 7, 0)}});
    StepSeconds(0.2);
    EXPECT_THAT(crate.Find("Lid")->transform.Position(), IsNear(Vec3(0, 3, 0)));
    // An empty list hides the crate without destroying it, so the reference taken above is still
    // valid.
    Call(PHYSICS_ID, "ReceivePhysicPropIds", {std::vector<std::int32_t>{}});
    EXPECT_FALSE(crate.IsActiveSelf());
}

}  // namespace
}  // namespace selvik
