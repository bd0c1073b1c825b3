/*
 * Exercises the components that apply remote state to a performer or object: visibility, position,
 * expression, shader colour, and the place of the voice. Most tests spawn a small avatar, add the
 * receiver under test, call its receiving method directly and read the outcome from the scene. The
 * experiencer test goes through the room event receiver instead, and the facial control test
 * publishes a message on the avatar. Registration comes first in each test, and frames are stepped
 * where a component needs time to start or to be destroyed.
 */
#include "app/registry.h"
#include "core/visit/in_game_option.h"
#include "platform/render/renderers/renderer.h"
#include "presentation/avatar/face/avatar_facial_detail_manager.h"
#include "realtime/protocol/room_rpc_event_receiver.h"
#include "realtime/receivers/avatar_move_receivers.h"
#include "realtime/receivers/avatar_status_receiver.h"
#include "realtime/receivers/avatar_voice_object.h"
#include "realtime/receivers/experiencer_transform_data_receiver.h"
#include "realtime/receivers/face_receivers.h"
#include "support/frames.h"
#include "support/near.h"
#include "support/small_avatar.h"

namespace selvik {
namespace {

// The enabled flag of the face's renderer stands for the visibility of the whole avatar in these
// tests.
bool FaceShown(SceneObject& avatar) { return avatar.Find("Face")->GetComponent<Renderer>()->IsEnabled(); }

// One case: the visibility calls made during start-up, in order, and whether the avatar is shown
// once start-up is over.
struct StatusRow {
    std::vector<bool> duringStartUp;
    bool shownAfter;
};

TEST(AvatarStatusReceiver, HidesANewPerformerAndThenShowsTheLastWordItGot) {
    RegisterLayers();
    // With no call the avatar ends up shown. Otherwise the last call wins, so {true, false} ends
    // hidden and {false, true} ends shown.
    const StatusRow rows[] = {{{}, true}, {{false}, false}, {{false, true}, true}, {{true, false}, false}};
    for (const auto& row : rows) {
        auto& avatar = SpawnSmallAvatar("AvatarStatusPresenter: {}");
        auto& receiver = avatar.AddComponent<AvatarStatusReceiver>();
        // Adding the component hides the avatar at once, before a frame has passed.
        EXPECT_FALSE(FaceShown(avatar));
        StepFrames(5);
        // Calls in this phase are remembered but not applied: even true leaves the face hidden in
        // the check that follows.
        for (const bool visible : row.duringStartUp) receiver.SetVisible(visible);
        EXPECT_FALSE(FaceShown(avatar));
        StepFrames(AvatarStatusReceiver::STARTING_FRAMES);
        EXPECT_EQ(FaceShown(avatar), row.shownAfter) << row.duringStartUp.size();
        // After start-up a call takes effect immediately, with no frame in between.
        receiver.SetVisible(!row.shownAfter);
        EXPECT_EQ(FaceShown(avatar), !row.shownAfter);
    }
}

TEST(AvatarStatusReceiver, StandsAsideWhileATimelineDecides) {
    RegisterLayers();
    auto& avatar = SpawnSmallAvatar("AvatarStatusPresenter: {enableRPC: false}");
    auto& receiver = avatar.AddComponent<AvatarStatusReceiver>();
    std::vector<bool> raised;
    auto& presenter = *avatar.GetComponent<AvatarStatusPresenter>();
    presenter.OnVisibleChanged.Subscribe([&](bool visible) { raised.push_back(visible); }).AddTo(avatar);
    // Steps past the start-up phase, so that what follows is due to enableRPC and not to the
    // initial hiding.
    StepFrames(AvatarStatusReceiver::STARTING_FRAMES + 2);
    receiver.SetVisible(false);
    EXPECT_TRUE(FaceShown(avatar));
    // Neither the end of start-up nor the refused call raised the event.
    EXPECT_TRUE(raised.empty());

    presenter.SetEnableRPC(true);
    // The call is repeated because the first one was refused while RPC was off.
    receiver.SetVisible(false);
    EXPECT_FALSE(FaceShown(avatar));
    EXPECT_THAT(raised, testing::ElementsAre(false));
}

TEST(LumivoAvatarStatusPresenter, SwitchesMeshesAndRealShadowsWhateverItsFileSays) {
    RegisterLayers();
    auto& avatar = SpawnSmallAvatar("LumivoAvatarStatusPresenter: {hasMeshRenderer: false, useRealtimeShadow: false}");
    // Looking up the base type finds the derived presenter. Both options are false in the file,
    // yet the presenter reports true for both.
    const auto& presenter = *avatar.GetComponent<AvatarStatusPresenter>();
    EXPECT_TRUE(presenter.HasMeshRenderer());
    EXPECT_TRUE(presenter.UseRealtimeShadow());
}

TEST(AvatarMoveReceiver, StepsAlongThePerformersOwnAxes) {
    RegisterLayers();
    auto& avatar = SpawnSmallAvatar("");
    avatar.transform.SetPosition({1, 0, 0});
    avatar.transform.SetRotation(AngleAxis(90, UP));
    auto& receiver = avatar.AddComponent<AvatarMoveReceiver>();
    receiver.ReceivePosition({0, 0, 1});
    receiver.ReceivePosition({0, 0, 1});
    // A turn of 90 degrees about up carries the local step (0, 0, 1) to (1, 0, 0), so two steps
    // lead from x = 1 to x = 3. Steps along the world axes would end at (1, 0, 2).
    EXPECT_THAT(avatar.transform.Position(), IsNear(Vec3(3, 0, 0)));
}

TEST(AvatarMoveReceiver, GoesBackToTheVisitsDefaultPosition) {
    RegisterLayers();
    auto& avatar = SceneObject::Create("Performer");
    avatar.transform.SetPosition({1, 0, 0});
    auto& receiver = avatar.AddComponent<AvatarMoveReceiver>();
    // With no option object in the scene there is nowhere to go back to, and the performer stays
    // put.
    receiver.resetPosition();
    const auto option = std::make_shared<InGameOption>();
    InGameOptionObject::Create<InGameOptionObject>(option);
    // The option now exists but has no default position set, which also leaves the performer where
    // it is.
    receiver.resetPosition();
    EXPECT_EQ(avatar.transform.Position(), Vec3(1, 0, 0));
    // Set through the shared pointer after the option object was created: the receiver reads the
    // position at the time of the reset.
    option->DefaultPosition = Vec3(0, 0, 4);
    receiver.resetPosition();
    EXPECT_EQ(avatar.transform.Position(), Vec3(0, 0, 4));
}

TEST(ExperiencerTransformDataReceiver, ReportsTheExperiencersTransformWhileEnabled) {
    RegisterLayers();
    auto& events = SceneObject::Create("Events").AddComponent<RoomRPCEventReceiver>();
    auto& receiver = SceneObject::Create("Experiencer").AddComponent<ExperiencerTransformDataReceiver>();
    std::vector<Vec3> seen;
    // Rotating the position folds both parts into one vector, so a single comparison checks them:
    // (0, 0, 1) turned by 90 degrees about up is RIGHT.
    receiver.OnDataReceive.Subscribe([&](const auto& data) { seen.push_back(data.rotation * data.position); })
        .AddTo(receiver);
    StepFrames();
    const Quat turn = AngleAxis(90, UP);
    const RoomValue transform = std::vector<RoomValue>{Vec3(0, 0, 1), turn};
    // Contents of the wrong shape: a bare position, a list without the rotation, a vector where
    // the quaternion belongs, and nothing at all. Each is sent under the right code, so the shape
    // alone must get it dropped.
    for (const RoomValue& other : {RoomValue(Vec3(0, 0, 1)), RoomValue(std::vector<RoomValue>{Vec3(0, 0, 1)}),
                                   RoomValue(std::vector<RoomValue>{Vec3(0, 0, 1), Vec3(0, 90, 0)}), RoomValue()})
        events.NotifyEvent(14, other);
    // Here the content is good but the code is not the one this receiver listens for.
    events.NotifyEvent(13, transform);
    events.NotifyEvent(14, transform);
    receiver.SetEnabled(false);
    events.NotifyEvent(14, transform);
    // Out of seven events one gets through: code 14 with a full transform, sent while the receiver
    // was enabled.
    ASSERT_EQ(seen.size(), 1);
    EXPECT_THAT(seen[0], IsNear(RIGHT));
}

TEST(SyncTransform, PutsTheObjectWhereItsOwnerSays) {
    RegisterLayers();
    auto& object = SceneObject::Create("Camera");
    // The second argument holds Euler angles in degrees: 90 about the vertical axis turns forward
    // to RIGHT.
    object.AddComponent<SyncTransform>().syncTransform({1, 2, 3}, {0, 90, 0});
    EXPECT_THAT(object.transform.Position(), IsNear(Vec3(1, 2, 3)));
    EXPECT_THAT(object.transform.Forward(), IsNear(RIGHT));
}

// The tests below rely on the list lengths here: one colour preset, so index 0 is the sole valid
// one, and two expressions, of which index 1 moves a blend shape.
const char* const FACE = R"(
BlendShapeChanger: {}
EyelidPresenter: {}
MouthPresenter: {}
ExpressionPresenter: {}
AvatarFacialDetailManager: {}
BlinkSetting: {blinkBlendShape: [{meshName: Face, blendShapeName: Blink}]}
AvatarShaderColorChanger: {colors: [{setting: {renderer: Face, propertyName: _Alpha, duration: 1}}]}
ExpressionSetting:
  expressions:
    - {}
    - eyelidBlendShape: [{meshName: Face, blendShapeName: Smile}]
)";

TEST(SyncActionFace, ChangesTheExpressionOfItsOwnPerformerOnly) {
    RegisterLayers();
    auto& avatar = SpawnSmallAvatar(FACE);
    auto& face = *avatar.GetComponent<ExpressionPresenter>();
    avatar.AddComponent<ZrkIdentity>().SetCustomId(7);
    auto& control = avatar.AddComponent<SyncActionFaceControl>();
    StepSeconds(6);
    ASSERT_EQ(control.Actions().size(), 1);
    EXPECT_EQ(control.Actions().begin()->first, CommandType::Facial);
    auto& action = *control.Actions().begin()->second;
    EXPECT_EQ(action.ActionType, SyncActionType::STOP_AT_END);
    // In order: another performer's id, an id of signed type, a missing expression index, an index
    // beyond the two expressions, and an index sent as a float. An accepted command needs an
    // unsigned id equal to the identity's 7, followed by an integer index that exists.
    const std::vector<RoomValue> ignored[] = {
        {std::uint32_t{8}, 1}, {7, 1}, {std::uint32_t{7}}, {std::uint32_t{7}, 5}, {std::uint32_t{7}, 1.0f}};
    for (const auto& parameters : ignored) {
        action.DoAction(0, parameters);
        EXPECT_EQ(face.CurrentIndex(), 0) << parameters.size();
    }
    action.DoAction(0, {std::uint32_t{7}, 1});
    EXPECT_EQ(face.CurrentIndex(), 1);
}

TEST(AvatarShaderColorReceiver, DropsAPresetThePerformerLacks) {
    RegisterLayers();
    auto& avatar = SpawnSmallAvatar(FACE);
    auto& receiver = avatar.AddComponent<AvatarShaderColorReceiver>();
    receiver.Initialize(*avatar.GetComponent<AvatarShaderColorChanger>());
    // The face has one preset, so 1 lies just past the end and -1 before the start. Both must be
    // ignored without an exception, and 0 is the valid case.
    EXPECT_NO_THROW(receiver.ChangeShaderColor(1));
    EXPECT_NO_THROW(receiver.ChangeShaderColor(-1));
    EXPECT_NO_THROW(receiver.ChangeShaderColor(0));
}

TEST(ExpressionReceiver, StandsAsideUnderFacialDetailControlUntilItGoes) {
    RegisterLayers();
    auto& avatar = SpawnSmallAvatar(FACE);
    auto& receiver = avatar.AddComponent<ExpressionReceiver>();
    receiver.Initialize(*avatar.GetComponent<ExpressionPresenter>());
    StepFrames();
    using Message = AvatarFacialDetailManager::SetControlMessage;
    Message::Instance(true).PublishObject(avatar);
    EXPECT_FALSE(receiver.IsEnabled());
    Message::Instance(false).PublishObject(avatar);
    EXPECT_TRUE(receiver.IsEnabled());

    // The performer stays; the receiver goes, and its handler with it.
    receiver.Destroy();
    // Lets the destruction take effect before a successor is added to the same avatar.
    StepFrames();
    // Initialize is not called on this one, yet the control message still switches it off.
    auto& next = avatar.AddComponent<ExpressionReceiver>();
    StepFrames();
    Message::Instance(true).PublishObject(avatar);
    EXPECT_FALSE(next.IsEnabled());
}

TEST(AvatarVoiceObject, FindsAPerformerThatComesLaterAndSitsOnItsHead) {
    RegisterLayers();
    auto& voice = SceneObject::Create("Voice").AddComponent<AvatarVoiceObject>();
    // The target does not exist yet. The name has to be kept and looked for again in later frames,
    // and until then the voice stays at the origin.
    voice.ReceiveTargetName("Small(Clone)");
    StepFrames();
    EXPECT_THAT(voice.GetTransform().Position(), IsNear(Vec3(0)));

    auto& avatar = SpawnSmallAvatar("tag: Avatar");
    avatar.transform.SetPosition({1, 2, 3});
    avatar.transform.SetRotation(AngleAxis(90, UP));
    StepFrames();
    // The voice takes over rotation as well as position, so its forward axis follows the avatar's
    // 90 degree turn.
    EXPECT_THAT(voice.GetTransform().Position(), IsNear(Vec3(1, 2, 3)));
    EXPECT_THAT(voice.GetTransform().Forward(), IsNear(RIGHT));
}

}  // namespace
}  // namespace selvik
