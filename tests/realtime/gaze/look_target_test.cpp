/*
 * Checks how an avatar's eyes find what to look at: another performer's bone, a fixed point of the
 * venue, or a point sent through room events. The fixture installs a small venue and costume list,
 * then links one avatar's eye components to an event receiver. The first two tests ask
 * LookTargetManager directly, and have to call UpdateLookTargets before they look anything up. The
 * next two steer the eyes through gaze modes, target ids and room events, let a second pass, and
 * read the left eye's yaw. The last one runs without the fixture, to see the manager missing and
 * then created.
 */
#include "app/registry.h"
#include "core/master/tables.h"
#include "core/visit/in_game_option.h"
#include "platform/scene/search.h"
#include "presentation/avatar/gaze/eye_presenter.h"
#include "presentation/avatar/look/avatar_textures.h"
#include "presentation/viewer/camera_params.h"
#include "realtime/gaze/eye_target_select.h"
#include "realtime/gaze/look_target_bone_data.h"
#include "realtime/protocol/room_rpc_event_receiver.h"
#include "realtime/roles/room_setupper_util.h"
#include "support/content.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/small_avatar.h"

namespace selvik {
namespace {

using testing::HasSubstr;

/// Stands for the venue's prop renderer.
class Props final : public Component, public IScenePropObjects {
public:
    // The order of the list matters, because the manager takes the first prop whose name matches.
    std::vector<SceneObject*> PropObjects() const override { return objects; }
    std::vector<SceneObject*> objects;
};

// A bone's target id is costume id * 5 + entry, so costume 2 owns 10 to 14, costume 3 owns 15 to
// 19 and costume 4 owns 20 to 24.
const char* const COSTUMES =
    "id\tavatarId\tlabel\tfileName\tseparateHead\nint\tint\ttext\ttext\tbool\n"
    "2\t1\tstage\tNowhere\t0\n3\t1\tsmall\tSmall\t0\n4\t2\tother\tOther\t0\n";

// A turn of -4 degrees can come back from the Euler angles as 356; DeltaAngle makes it signed
// again, so that it can be compared with -4.
float Yaw(SceneObject& avatar) {
    return DeltaAngle(0, ToEuler(avatar.Find("Hips/Head/EyeL")->transform.LocalRotation()).y);
}

/// A point straight ahead of the small avatar's head, turned by that many degrees.
Vec3 Ahead(float degrees) { return AngleAxis(degrees, UP) * FORWARD * 2.0f; }

struct Gaze : testing::Test {
    void SetUp() override {
        RegisterLayers();
        AssetLoadManager::RegisterDelegates<CameraParams, AvatarTextureSettings>();
        InstallContent("Corvi", {{"Data/TSV/avatar_costume.tsv", COSTUMES},
                                 {"Data/TSV/scene.tsv", "id\tlabel\tfileName\nint\ttext\ttext\n1\thall\tHall\n"},
                                 {"Data/TSV/scene_prop.tsv",
                                  "id\tsceneId\tlabel\tfileName\nint\tint\ttext\ttext\n"
                                  "4\t1\ttruss\tTruss\n5\t1\tball\tBall\n"},
                                 {"ScriptableObjects/CameraParams/Hall.yaml",
                                  "sceneName: Hall\nfixedEyeTargets: [{displayName: front, position: [0, 0, 2]},"
                                  " {displayName: left, position: [-2, 0, 2]}]"}});
        // Scene::Find(1) looks up the scene table, so the content has to be installed before this
        // point.
        auto option = std::make_shared<InGameOption>();
        option->CurrentScene = Scene::Find(1);
        InGameOptionObject::Create<InGameOptionObject>(option);
        LookTargetManager::Create();
        events = &SceneObject::Create("Events").AddComponent<RoomRPCEventReceiver>();
        // The receiver below is handed both of these components, so they are initialised first.
        eyes.Initialize(*avatar.GetComponent<AvatarSettings>());
        selection.Initialize();
        avatar.AddComponent<EyeTargetReceiver>().Initialize(eyes, selection);
        StepFrames();
    }

    void Event(std::uint8_t code, RoomValue content) { events->NotifyEvent(code, std::move(content)); }

    // These initialisers run in order of declaration while the fixture is constructed, before
    // SetUp. The avatar has to stay ahead of the references that are taken from it.
    SceneObject& avatar = SpawnSmallAvatar("tag: Avatar\nMotionSettings: {}\nEyePresenter: {}");
    EyePresenter& eyes = *avatar.GetComponent<EyePresenter>();
    EyeTargetSelectPresenter& selection = avatar.AddComponent<EyeTargetSelectPresenter>();
    EyeTargetSelectReceiver& receiver = avatar.AddComponent<EyeTargetSelectReceiver>();
    RoomRPCEventReceiver* events = nullptr;
};

TEST_F(Gaze, NumbersEachPerformersBonesByCostumeAndEntry) {
    EXPECT_EQ(LookTargetBoneDao::LookTargetBoneParam().Data.size(), 5);
    // A performer without motion settings has no targets.
    SpawnSmallAvatar("tag: Avatar").SetName("Nowhere(Clone)");
    auto& manager = *LookTargetManager::Instance();
    manager.UpdateLookTargets();
    // 15 = 3 * 5 + 0 is the head of costume 3, and 17 = 3 * 5 + 2 is its hips.
    EXPECT_EQ(manager.GetAvatarLookTarget(15), avatar.Find("Hips/Head"));
    EXPECT_EQ(manager.GetAvatarLookTarget(17), avatar.Find("Hips"));
    // 16 is an entry for which the small avatar yields no bone, 10 and 12 belong to the performer
    // without motion settings, and 20 belongs to costume 4, which nobody wears here.
    for (const int missing : {16, 10, 12, 20}) EXPECT_EQ(manager.GetAvatarLookTarget(missing), nullptr) << missing;
}

TEST_F(Gaze, BuildsTheVenuesPointsOnceAndTakesTheFirstOfSameNamedProps) {
    auto& props = SceneObject::Create("Props").AddComponent<Props>();
    auto& first = SceneObject::Create("Truss(Clone)");
    // The plain "Ball" lacks the "(Clone)" suffix, so prop 5 stays unresolved although an object
    // bears its file name.
    props.objects = {&SceneObject::Create("Ball"), &first, &SceneObject::Create("Truss(Clone)")};
    auto& manager = *LookTargetManager::Instance();
    manager.UpdateLookTargets();
    EXPECT_EQ(manager.GetPropLookTarget(4), &first);
    EXPECT_EQ(manager.GetPropLookTarget(5), nullptr);
    ASSERT_TRUE(manager.GetFixedLookTarget(1));
    EXPECT_EQ(manager.GetFixedLookTarget(1)->Name(), "FixedLookPoint(1)");
    EXPECT_EQ(manager.GetFixedLookTarget(1)->transform.Position(), Vec3(-2, 0, 2));
    // The venue has two points, 0 and 1; an index past either end gives null.
    EXPECT_EQ(manager.GetFixedLookTarget(2), nullptr);
    EXPECT_EQ(manager.GetFixedLookTarget(-1), nullptr);

    // With no current scene, an update keeps the points that were already built but drops the
    // props.
    InGameOptionObject::Option()->CurrentScene = nullptr;
    manager.UpdateLookTargets();
    EXPECT_EQ(manager.GetFixedLookTarget(1)->transform.Position(), Vec3(-2, 0, 2));
    EXPECT_EQ(manager.GetPropLookTarget(4), nullptr);
}

TEST_F(Gaze, FollowsTheRoomsPointsForItsAudienceOnlyWithoutATarget) {
    receiver.ReceiveGazing(0);
    EXPECT_EQ(eyes.TargetType(), EyeTargetType::RPC);
    const auto point = [](bool forExperiencer, float degrees) {
        return RoomValue(std::vector<RoomValue>{forExperiencer, Ahead(degrees)});
    };
    // The audience flag starts as false, so the false point is followed and the true one after it
    // is ignored, until event 5 switches the flag. The eye turns less than the point does: 10
    // degrees gives 5, and -20 gives -4.
    Event(13, point(false, 10));
    StepSeconds(1);
    EXPECT_NEAR(Yaw(avatar), 5, 0.05);
    Event(13, point(true, -20));
    StepSeconds(1);
    EXPECT_NEAR(Yaw(avatar), 5, 0.05);
    Event(5, true);
    Event(13, point(true, -20));
    StepSeconds(1);
    EXPECT_NEAR(Yaw(avatar), -4, 0.05);

    // Content of another shape changes nothing.
    for (const RoomValue& content : {RoomValue(Ahead(10)), RoomValue(std::vector<RoomValue>{true}),
                                     RoomValue(std::vector<RoomValue>{1, Ahead(10)}),
                                     RoomValue(std::vector<RoomValue>{true, 1.0f}), RoomValue()}) {
        // The positions used here lie at 10 degrees, so accepting one would move the yaw from -4
        // to 5. An integer 1 does not pass for true, either in the point's flag or in event 5.
        Event(13, content);
        Event(5, 1);
    }
    StepSeconds(1);
    EXPECT_NEAR(Yaw(avatar), -4, 0.05);

    // Mode 2 picks from the fixed points, and point 0 lies straight ahead at (0, 0, 2), hence the
    // yaw of 0.
    receiver.ReceiveGazing(2);
    receiver.ReceiveEyeTargetSelect(0);
    StepSeconds(1);
    EXPECT_EQ(eyes.TargetType(), EyeTargetType::Position);
    EXPECT_NEAR(Yaw(avatar), 0, 0.05);
    Event(13, point(true, 10));
    StepSeconds(1);
    EXPECT_NEAR(Yaw(avatar), 0, 0.05);

    // Returning to mode 0 does not bring up the point sent in the meantime, which would show as a
    // yaw of 5.
    receiver.ReceiveGazing(0);
    StepSeconds(1);
    EXPECT_EQ(eyes.TargetType(), EyeTargetType::RPC);
    EXPECT_NEAR(Yaw(avatar), 0, 0.05);

    // The room's points stop with the receiver.
    avatar.GetComponent<EyeTargetReceiver>()->Destroy();
    StepFrames();
    Event(13, point(true, 10));
    StepSeconds(1);
    EXPECT_NEAR(Yaw(avatar), 0, 0.05);
}

TEST_F(Gaze, FollowsAnotherPerformersBoneAsItMoves) {
    auto& other = SpawnSmallAvatar("tag: Avatar\nMotionSettings: {}");
    other.SetName("Other");
    other.transform.SetPosition(Ahead(10));
    receiver.ReceiveGazing(1);
    // This is id 22, the hips of costume 4, worn by the performer named "Other".
    receiver.ReceiveEyeTargetSelect(4 * 5 + 2);
    StepSeconds(1);
    EXPECT_NEAR(Yaw(avatar), 5, 0.05);
    // Nothing is selected again after the move, so the eyes must be reading the bone's current
    // position and not one stored at selection.
    other.transform.SetPosition(Ahead(-20));
    StepSeconds(1);
    EXPECT_NEAR(Yaw(avatar), -4, 0.05);

    // An id that resolves to nothing leaves the eyes where they were.
    receiver.ReceiveEyeTargetSelect(99);
    StepSeconds(1);
    EXPECT_NEAR(Yaw(avatar), -4, 0.05);
}

TEST(LookTargetManager, SaysSoWhenThereIsNoneAndComesOnceWithTheRoomSetUp) {
    RegisterLayers();
    StepFrames();
    {
        const LogCapture log;
        EXPECT_EQ(LookTargetManager::Instance(), nullptr);
        EXPECT_THAT(log.Lines(), Contains(HasSubstr("シーン上にLookTargetManagerがありません")));
    }
    // The second call has to find the manager that the first one made, or there would be two in
    // the scene.
    for (int i = 0; i < 2; ++i)
        RoomSetupperCommonProcess::commonInitialize("Prefabs/Error/MobileInGameErrorDialogManager", "");
    EXPECT_EQ(FindComponents<LookTargetManager>().size(), 1);
    EXPECT_EQ(LookTargetManager::Instance()->Owner().Name(), "LookTargetManager");
}

}  // namespace
}  // namespace selvik
