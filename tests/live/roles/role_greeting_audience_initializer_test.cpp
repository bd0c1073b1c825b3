/*
 * Runs the two steps of the greeting audience's start-up, the one before the room is entered and
 * the main one, and checks what each leaves in the scene. The first affects performers that the
 * avatar pool makes afterwards, so its test spawns one before and one after. The main step needs
 * the user's position and rotation in the visit's option; it builds the countdown, the board and
 * the controller, and automatic reconnection is on only after it has succeeded. The fixture makes
 * the connector and the pool beforehand, since both steps run here without a room set-up.
 */
#include "live/roles/role_greeting_audience_initializer.h"

#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/app/application_initializer.h"
#include "core/content/asset_load_manager.h"
#include "core/master/tables.h"
#include "core/visit/in_game_option.h"
#include "live/avatars/avatar_pool_mobile.h"
#include "live/greeting/greeting_audience_controller.h"
#include "live/greeting/greeting_info_board.h"
#include "live/greeting/remaining_time_ui.h"
#include "live/penlight/my_penlight.h"
#include "live/room/mobile_room_setupper.h"
#include "platform/animation/springs/spring_bone.h"
#include "platform/scene/search.h"
#include "platform/scene/transform.h"
#include "presentation/avatar/look/avatar_textures.h"
#include "presentation/avatar/pose/physics_bones.h"
#include "presentation/screens/video_renderer.h"
#include "presentation/viewer/camera_params.h"
#include "realtime/connection/real_time_server_connector.h"
#include "realtime/roles/role_manager.h"
#include "realtime/roles/roles.h"
#include "support/content.h"
#include "support/driver.h"
#include "support/fake_shell.h"
#include "support/frames.h"
#include "timeline/screens/tv_screen_controller.h"

namespace selvik {
namespace {

// Four bones tell the cases apart. Fringe and Tail have a mark and sit under the manager, Ribbon
// sits there without a mark, and Cape has a mark but no manager above it. That makes three marks
// at first, and one, the cape's, once the manager's bones are freed.
constexpr char PERFORMER[] = R"(tag: Avatar
children:
  - name: Hair
    SpringBoneManager: {}
    children:
      - {name: Fringe, SpringBone: {}, SpringBoneDisableMark: {}}
      - {name: Tail, SpringBone: {}, SpringBoneDisableMark: {}}
      - {name: Ribbon, SpringBone: {}}
  - {name: Cape, SpringBone: {}, SpringBoneDisableMark: {}}
)";

/// A greeting visit in the hall, with the room's set-up already made: the connector and the avatar pool.
class GreetingStartUp : public testing::Test {
protected:
    GreetingStartUp() {
        RegisterLayers();
        AssetLoadManager::RegisterDelegates<CameraParams, AvatarTextureSettings>();
        InstallContent("Corvi", {{"Data/TSV/scene.tsv", "id\tlabel\tfileName\nint\ttext\ttext\n1\thall\tHall\n"},
                                 {"ScriptableObjects/CameraParams/Hall.yaml", "sceneName: Hall\n"},
                                 {"ScriptableObjects/GreetingParams/HallGreetingParam.yaml",
                                  "defaultPosition: [0, 0, -4]\nendPosition: [0, 0, 4]\n"}});
        // Puts the performer among the built-in assets, where the pool finds it as
        // "Room/Performer" when asked for a resource.
        AssetStore::BuiltIn().Mount(FilesInMemory({{"Room/Performer.yaml", PERFORMER}}));
        ApplicationInitializer::InstantiateObject("Popup/PopupDirector");
        // Kept as a member because the option object shares this same instance: a test can change
        // it after the set-up, and the start-up sees the change.
        option = std::make_shared<InGameOption>();
        option->CurrentScene = Scene::Find(1);
        option->EventID = 2;
        option->VRType = VRType::Swipe;
        option->DefaultPosition = Vec3(0, 1.4f, 0);
        option->DefaultRotation = Quat(1, 0, 0, 0);
        InGameOptionObject::Create<InGameOptionObject>(option);
        RealTimeServerConnector::Create();
        AvatarPoolMobile::Create();
        VideoRenderer::IsAudioEnabled = false;
        StepFrames();
    }

    /// Runs a step to its end; false when it threw.
    bool Run(Task<> step) {
        bool threw = false;
        // The step is moved into the routine, while the flag stays here and is only pointed to.
        // The wait below therefore has to see the routine end before the flag is read.
        const auto run = shell.StartRoutine(Keep(std::move(step), &threw));
        EXPECT_TRUE(StepUntil([&] { return run.IsDone(); }, 5));
        return !threw;
    }
    // Takes the task by value, so that it lives in the coroutine's own frame for as long as it is
    // awaited.
    static Routine Keep(Task<> step, bool* threw) {
        try {
            co_await step;
        } catch (...) {
            *threw = true;
        }
    }

    static SceneObject& SpawnPerformer() {
        // The cast to a reference throws if the current pool is not the mobile one, so a wrong
        // set-up ends the test here.
        auto* performer = dynamic_cast<AvatarPoolMobile&>(*AvatarPool::Instance())
                              .Instantiate(InstantiateType::Resources, "Room/Performer", {}, Quat(1, 0, 0, 0));
        EXPECT_TRUE(performer);
        return *performer;
    }
    static std::size_t MarksOn(SceneObject& performer) {
        // Inactive children count as well, so a mark cannot be missed because its object is
        // hidden.
        return performer.GetComponentsInChildren<SpringBoneDisableMark>(Inactive::Include).size();
    }

    std::shared_ptr<InGameOption> option;
    RoleGreetingAudienceInitializer initializer;
    FakeShell& shell = FakeShell::Create();
};

TEST_F(GreetingStartUp, IsTheGreetingAudiencesRoleWithTheAppsRoomSetUp) {
    auto& roles = RoleManager::Instance();
    roles.Initialize();
    roles.SetCurrentRole<RoleGreetingAudience>();
    auto* paired = dynamic_cast<RoleGreetingAudienceInitializer*>(roles.CurrentRoleInitializer());
    ASSERT_TRUE(paired);
    EXPECT_EQ(paired->CurrentGreetingMode, GreetingMode::SendOff) << "until whoever picks the role sets it";
    roles.SetCurrentRole<RoleAudience>();
    EXPECT_FALSE(dynamic_cast<RoleGreetingAudienceInitializer*>(roles.CurrentRoleInitializer()));
    // Uses the initializer of the role that was just replaced, so RoleManager has to keep it
    // beyond the change of role.
    EXPECT_TRUE(dynamic_cast<MobileRoomSetupper*>(&paired->CreateRoomSetupper()));
}

TEST_F(GreetingStartUp, FreesEverySpringBoneOfPerformersWhoComeLater) {
    // Made before the step runs, to show that performers already in the room keep all their marks.
    auto& early = SpawnPerformer();
    ASSERT_TRUE(Run(initializer.BeforeEnteringRoomInitialize()));
    EXPECT_EQ(MarksOn(early), 3u) << "only those that the pool makes from now on";

    StepSeconds(2);
    auto& performer = SpawnPerformer();
    StepFrames();
    EXPECT_EQ(MarksOn(performer), 1u) << "the manager's own bones are freed, the cape of no manager is not";
    // Only the mark goes; the bone itself has to stay, or the hair would no longer swing.
    EXPECT_TRUE(performer.Find("Hair/Fringe")->GetComponent<SpringBone>());
    EXPECT_TRUE(performer.Find("Cape")->GetComponent<SpringBoneDisableMark>());
}

TEST_F(GreetingStartUp, BuildsTheGreetingsControlsBoardAndControllerAndReconnectsOnlyThen) {
    initializer.CurrentGreetingMode = GreetingMode::PrivateTalk;
    // Checked before the run as well, so that the same check at the end proves that the step
    // itself switched it on.
    EXPECT_FALSE(RealTimeServerConnector::Instance()->EnableAutoReconnect());
    ASSERT_TRUE(Run(initializer.Initialize()));

    EXPECT_TRUE(FindComponent<RemainingTimeUI>()) << "the countdown gauge";
    // Looks at inactive objects too, so a penlight that was made but hidden would also fail the
    // test.
    EXPECT_FALSE(FindComponent<MyPenlight>(Inactive::Include)) << "no penlight";
    ASSERT_TRUE(GreetingInfoBoard::Instance);
    EXPECT_EQ(GreetingInfoBoard::Instance->GetTransform().Position(), Vec3(0, 2.75f, 0.8f))
        << "where its template puts it";
    auto* controller = FindComponent<GreetingAudienceController>();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->Owner().Name(), "GreetingAudienceController");
    EXPECT_TRUE(FindComponent<TvScreenController>());
    EXPECT_TRUE(VideoRenderer::IsAudioEnabled);
    EXPECT_TRUE(RealTimeServerConnector::Instance()->EnableAutoReconnect());

    // Gives the board a text to show, so that the saved picture is of a board in use.
    GreetingInfoBoard::Instance->SetPleaseWait();
    StepSeconds(1);
    Driver("greeting-start-up").Save("board");
}

TEST_F(GreetingStartUp, AVisitWithoutThePlaceOfTheUserIsRefused) {
    // The rotation is optional, and the step throws when it is empty instead of starting from a
    // default. The exception leaves the step, so Run returns false, and neither the controller nor
    // reconnection is in place afterwards.
    option->DefaultRotation.reset();
    EXPECT_FALSE(Run(initializer.Initialize()));
    EXPECT_FALSE(FindComponent<GreetingAudienceController>());
    EXPECT_FALSE(RealTimeServerConnector::Instance()->EnableAutoReconnect());
}

}  // namespace
}  // namespace selvik
