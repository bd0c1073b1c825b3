/*
 * Plays welcome lives from sample or altered content, moves time on by stepping frames, and checks
 * what the director binds, how the cover fades and which scene the shell is asked for afterwards.
 * A test installs its content first and then calls Enter, which changes the scene and waits until
 * a controller exists or the shell has already been asked to go back. The helpers search the
 * running scene anew on each call, so their results follow a change of scene. What the shell was
 * asked gathers in shell.scenes until a test clears it, and it is the evidence of how a show
 * ended.
 */
#include "live/welcome/welcome_live_scene.h"

#include <fstream>

#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/app/application_initializer.h"
#include "core/content/asset_load_manager.h"
#include "core/scenes/scene_manager.h"
#include "core/visit/in_game_option.h"
#include "live/controls/in_game_user_control_setupper.h"
#include "live/exits/exit_scenes.h"
#include "live/exits/go_to_home.h"
#include "live/welcome/welcome_live_controller.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound_source.h"
#include "platform/render/renderers/skinned_mesh_renderer.h"
#include "platform/scene/scenes.h"
#include "platform/scene/search.h"
#include "platform/ui/label.h"
#include "presentation/avatar/look/avatar_textures.h"
#include "presentation/avatar/rig/avatar_settings.h"
#include "presentation/lights/image_fader.h"
#include "presentation/viewer/camera_params.h"
#include "realtime/avatars/avatar_object.h"
#include "realtime/crowd/audience_manager.h"
#include "support/content.h"
#include "support/driver.h"
#include "support/fake_shell.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/service_test.h"
#include "support/temp_folder.h"
#include "support/usage_events.h"

namespace selvik {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr char WELCOME_TABLE[] = "Data/TSV/welcome_live.tsv";
// Two rows, the column names and then their types, each closed by a newline so that a test can
// append its records directly.
constexpr char WELCOME_HEADER[] =
    "id\tsceneId\ttitle\tcoverImageUrl\ttimelineFilePath\tavatarCostumeArray\tavatarPropArray\n"
    "int\tint\ttext\ttext\ttext\ttext\ttext\n";

/// The sample title Corvi, with some of its files replaced, as if it had just been downloaded.
void InstallCorvi(const std::map<std::string, std::string>& replaced = {}) {
    // Without replacements the sample is installed as it is, and no copy is needed.
    if (replaced.empty()) return InstallSampleContent("Corvi");
    // The replacements go into a copy, so that the sample itself stays unchanged for the other
    // tests.
    const TempFolder folder;
    const auto title = folder / "Corvi";
    std::filesystem::copy(SampleContentSource() / "Corvi", title, std::filesystem::copy_options::recursive);
    for (const auto& [path, text] : replaced) {
        // A replaced path may lie in a folder the title does not have yet, and an output stream
        // creates no folders.
        std::filesystem::create_directories((title / path).parent_path());
        // An existing file is overwritten. The temporary stream closes at the end of this
        // statement, so the text is on disk before the title is installed.
        std::ofstream(title / path, std::ios::binary) << text;
    }
    InstallTitle(title);
}

// From 0 for a clear view to 1 for a covered one. Without a fader it is -1, which matches neither,
// so a missing fader fails a check for a lifted cover too.
float Cover() {
    const auto* fader = InGameUserControlSetupper::CurrentFader();
    return fader ? fader->OverlayColor().a : -1;
}

WelcomeLiveController* Live() { return FindComponent<WelcomeLiveController>(); }
// Null without a controller and also when the controller has no director, so tests assert it
// before using it.
Director* Show() { return Live() ? Live()->PlayingDirector() : nullptr; }

// The first avatar that wears this costume, or null. Avatars that have no costume are passed over.
// The ids belong to the title: 1 is Akari in Corvi but Luna in Lumen.
SceneObject* Performer(int costumeId) {
    for (auto* avatar : FindComponents<AvatarObject>())
        if (avatar->AvatarCostume() && avatar->AvatarCostume()->id == costumeId) return &avatar->Owner();
    return nullptr;
}

// The performer has to carry AvatarSettings, and her rig has to map the bone.
Quat BoneRotation(SceneObject& performer, HumanBone bone) {
    auto* settings = performer.GetComponent<AvatarSettings>();
    return settings->GetBoneTransform(bone)->transform.Rotation();
}

/// The weight of the head's widest vowel shape.
float MouthOpening(SceneObject& head) {
    // Vowel shapes are told from the other morphs by their one-letter names. A head without any
    // such morph gives 0, the same as a closed mouth.
    float widest = 0;
    for (auto* face : head.GetComponentsInChildren<SkinnedMeshRenderer>(Inactive::Include))
        for (int morph = 0; morph < face->MorphCount(); ++morph)
            if (face->mesh->MorphName(morph).size() == 1) widest = std::max(widest, face->MorphWeight(morph));
    return widest;
}

// Prepares what the scene change relies on before a test's body runs: the layers, the content
// keys, the loaders of two settings types and the popup director, which gets its first frames
// here.
class WelcomeLiveScene : public testing::Test {
protected:
    WelcomeLiveScene() {
        RegisterLayers();
        UseContentKeys();
        AssetLoadManager::RegisterDelegates<CameraParams, AvatarTextureSettings>();
        ApplicationInitializer::InstantiateObject("Popup/PopupDirector");
        StepFrames();
    }

    /// As the shell's enter popup changes to it; steps until the show's director is made.
    void Enter(int id = 1, VRType view = VRType::Swipe, bool fromRegistry = false) {
        const auto change = SelvikSceneManager::Instance().ChangeScene<WelcomeLiveSceneController>(
            WelcomeLiveParam(id, view, fromRegistry), true);
        // A failed assertion leaves only Enter, not the test that called it, so the tests check
        // Show() again afterwards.
        ASSERT_TRUE(StepUntil([&] { return change.IsDone(); }, 5));
        // Content that cannot be played may never give a controller. The shell's request ends the
        // wait for it, so such a case does not run into the timeout.
        ASSERT_TRUE(StepUntil([] { return Live() != nullptr || !FakeShellScenes().empty(); }, 5));
    }
    // Static, so that the lambda in Enter can call it without capturing the fixture.
    static const std::vector<std::string>& FakeShellScenes() { return FindComponent<FakeShell>()->scenes; }

    // Member initialisers run before the constructor's body, so the shell exists before anything
    // else is set up.
    FakeShell& shell = FakeShell::Create();
};

TEST_F(WelcomeLiveScene, PlaysTheSampleShowWithItsPerformersDancingAndSingingBetweenFades) {
    InstallCorvi();
    Enter();
    auto* show = Show();
    ASSERT_TRUE(show);
    const auto* option = InGameOptionObject::Option();
    ASSERT_TRUE(option);
    // The option holds -1 here, not the id 1 that was passed to Enter.
    EXPECT_EQ(option->EventID, -1);
    EXPECT_EQ(option->VRType, VRType::Swipe);
    EXPECT_EQ(option->CurrentScene->fileName, "StarlightHall");
    EXPECT_THAT(UsageEvents(), Contains(HasSubstr("welcomelive")));
    EXPECT_TRUE(FindComponent<AudienceManager>()) << "the hall seats a crowd";

    // Both performers, each bound by her costume's stream; Luna's separate head by hers, with her wand.
    auto* akari = Performer(1);
    auto* luna = Performer(2);
    ASSERT_TRUE(akari && luna);
    EXPECT_EQ(show->Binding("AvatarCotumeId_1"), akari->GetComponent<AvatarSettings>()->animator.Get());
    EXPECT_EQ(show->Binding("AvatarCotumeId_2"), luna->GetComponent<AvatarSettings>()->animator.Get());
    EXPECT_FALSE(show->Binding("AvatarVoiceId_1")) << "Akari has her own head";
    auto* chest = luna->GetComponent<AvatarSettings>()->GetBoneTransform(HumanBone::UpperChest);
    // The count is checked first, because the index below would be -1 for a chest without
    // children.
    ASSERT_TRUE(chest && chest->ChildCount() > 0);
    // The separate head is recognised only by being the last child of the upper chest. Anything
    // attached there after it would be taken for the head.
    auto* lunaHead = &chest->Child(chest->ChildCount() - 1);
    EXPECT_EQ(show->Binding("AvatarVoiceId_2"), lunaHead->GetComponent<Animator>());
    // Either capitalisation of the prefab's name will do; what counts is that an instance was
    // made.
    EXPECT_TRUE(FindObject("HandMic(Clone)") || FindObject("handmic(Clone)"));
    EXPECT_TRUE(FindObject("MoonWand(Clone)") || FindObject("moonwand(Clone)"));

    // Black for 3 s; the show starts under the cover at 2 s and is seen once the cover has lifted.
    StepSeconds(1.9);
    // The steps add up to 1.9, 2.1, 2.9 and 4.6 s after Enter. The first two lie on either side of
    // the start at 2 s, the third is just before the cover begins to lift at 3 s, and the last is
    // after it has gone.
    EXPECT_FALSE(show->IsPlaying());
    EXPECT_FLOAT_EQ(Cover(), 1);
    StepSeconds(0.2);
    EXPECT_TRUE(show->IsPlaying());
    StepSeconds(0.8);
    EXPECT_FLOAT_EQ(Cover(), 1);
    StepSeconds(1.7);
    EXPECT_FLOAT_EQ(Cover(), 0);

    // They dance, and the song plays.
    const auto arm = BoneRotation(*akari, HumanBone::RightUpperArm);
    const auto partnerArm = BoneRotation(*luna, HumanBone::LeftUpperArm);
    StepSeconds(0.3);
    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // its sign means nothing, hence the absolute value. Below 0.9999 the arm has turned by more
    // than about 1.6 degrees.
    EXPECT_LT(std::abs(glm::dot(arm, BoneRotation(*akari, HumanBone::RightUpperArm))), 0.9999f);
    EXPECT_LT(std::abs(glm::dot(partnerArm, BoneRotation(*luna, HumanBone::LeftUpperArm))), 0.9999f);
    auto* song = FindObject("Song")->GetComponent<SoundSource>();
    EXPECT_TRUE(song->IsPlaying());
    // Luna sings the first line from 4 s into the song, opening her mouth on its first note.
    ASSERT_TRUE(StepUntil([&] { return show->Time() >= 4.2; }, 3));
    EXPECT_GT(MouthOpening(*lunaHead), 50);

    // Black again over the last 3.5 s, and back to the tickets at the end.
    ASSERT_TRUE(StepUntil([&] { return show->Duration() - show->Time() <= 3.4; }, 40));
    EXPECT_THAT(shell.scenes, IsEmpty());
    // At most 3.4 s were left, so now there are about 1.7 s: the cover has closed well before the
    // show ends.
    StepSeconds(1.7);
    EXPECT_FLOAT_EQ(Cover(), 1);
    ASSERT_TRUE(StepUntil([&] { return !shell.scenes.empty(); }, 3));
    EXPECT_THAT(shell.scenes, ElementsAre("main alone"));
    // Steps on after the return, since a check that still ran past the end would ask the shell a
    // second time.
    StepSeconds(0.5);
    EXPECT_THAT(shell.scenes, ElementsAre("main alone")) << "once";
}

// One way into the show and the way out that has to follow. The registry flag decides where it
// leads, the view whether the headset-removal scene comes in between.
struct Leave {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    VRType view;
    bool fromRegistry;
    /// What the shell is asked, or "RemoveHMD" when the headset-removal scene comes first.
    const char* to;
};

// GoogleTest finds this by its argument's type and shows the name in messages instead of the raw
// bytes of the struct.
void PrintTo(const Leave& leave, std::ostream* out) { *out << leave.name; }

class WelcomeLiveBackKey : public WelcomeLiveScene, public testing::WithParamInterface<Leave> {};

/// Pressed during the show, and also before it has begun, the back key stops it and the stop leads back.
TEST_P(WelcomeLiveBackKey, StopsTheShowAndReturns) {
    const auto& leave = GetParam();
    InstallCorvi();
    Driver user("live/welcome-back");
    // The show starts 2 s in, so 3.0 presses while it runs and 0.5 while it is still waiting. The
    // second round also proves that the scene can be entered again after a stop.
    for (const double pressedAfter : {3.0, 0.5}) {
        SCOPED_TRACE(pressedAfter);
        // The request of the round before would end Enter's wait early and be counted in this
        // round's check.
        shell.scenes.clear();
        Enter(1, leave.view, leave.fromRegistry);
        ASSERT_TRUE(Show());
        StepSeconds(pressedAfter);
        user.PressBack();
        StepFrames(3);
        // Compared as a string_view, because == on two char pointers would compare addresses.
        if (std::string_view(leave.to) == "RemoveHMD") {
            ASSERT_TRUE(StepUntil([] { return FindComponent<RemoveHMDSceneController>() != nullptr; }, 3));
            EXPECT_EQ(Scenes::Active().Name(), "RemoveHMD");
            // The text announces where a tap will lead: to the title screen for a show entered
            // from the registry, otherwise to the list of tickets.
            const std::string expected =
                leave.fromRegistry ? "画面タップでタイトル画面に戻ります" : "画面タップでチケット一覧に戻ります";
            EXPECT_TRUE(user.Sees(expected));
            EXPECT_THAT(shell.scenes, IsEmpty());
        } else {
            // In the flat view the director is still there after the stop, only no longer playing,
            // and the shell has been asked exactly once.
            ASSERT_TRUE(Show());
            EXPECT_FALSE(Show()->IsPlaying());
            EXPECT_THAT(shell.scenes, ElementsAre(leave.to));
        }
    }
}

// The empty first argument leaves out the prefix, so a test is called
// WelcomeLiveBackKey.StopsTheShowAndReturns/FlatToTickets.
INSTANTIATE_TEST_SUITE_P(, WelcomeLiveBackKey,
                         testing::Values(Leave{"FlatToTickets", VRType::Swipe, false, "main alone"},
                                         Leave{"FlatToTitle", VRType::Swipe, true, "registry alone"},
                                         Leave{"HeadsetToTickets", VRType::BothEye, false, "RemoveHMD"},
                                         Leave{"HeadsetToTitle", VRType::BothEye, true, "RemoveHMD"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(WelcomeLiveScene, TheLeaveButtonOfTheSampleFromTheTitleLeadsBackToTheTitle) {
    InstallCorvi();
    Driver user("live/welcome-leave");
    Enter(1, VRType::Swipe, true);
    StepSeconds(3.5);
    user.Tap("MenuButton");
    user.Tap("退出する");
    user.WaitFor(GoToHome::CONFIRM_TO_REGISTRY);
    StepSeconds(0.6);
    user.Save("confirm");
    user.Tap("OK");
    ASSERT_TRUE(StepUntil([&] { return !shell.scenes.empty(); }, 2));
    EXPECT_THAT(shell.scenes, ElementsAre("registry alone"));
}

/// A show of 3 s is in its last 3.5 s from the first check on: it fades to black there, stays black, and still
/// returns at its end.
TEST_F(WelcomeLiveScene, AShowShorterThanItsFadeOutStaysCoveredAndReturns) {
    InstallCorvi({{"Prefabs/Timeline/Welcome.bundle/Show.yaml",
                   "{duration: 3, tracks: [{kind: AnimationTrack, name: AvatarCotumeId_1, clips: [{start: 0, "
                   "duration: 3, clip: LeadDance}]}]}"}});
    Enter();
    ASSERT_TRUE(Show());
    auto* fader = InGameUserControlSetupper::CurrentFader();
    // One frame more than the interval between two checks, so that at least one check has run.
    StepFrames(WelcomeLiveController::FADE_OUT_CHECK_FRAMES + 1);
    EXPECT_EQ(fader->GetState(), ImageFader::State::FadeOut);
    // Starts at 0.2 to allow for the frames just stepped.
    double elapsed = 0.2;
    for (const double at : {1.0, 2.5, 3.5, 4.5}) {
        // The exchange yields the time reached so far and stores the next one, so the steps are
        // 0.8, 1.5, 1 and 1 s. The show runs from 2 s to 5 s: at 3.5 s the opening cover would
        // have begun to lift, and 4.5 s is still before the end.
        StepSeconds(at - std::exchange(elapsed, at));
        EXPECT_FLOAT_EQ(Cover(), 1) << "at " << at << " s, the cover must not lift";
    }
    ASSERT_TRUE(StepUntil([&] { return !shell.scenes.empty(); }, 2));
    EXPECT_THAT(shell.scenes, ElementsAre("main alone"));
}

TEST_F(WelcomeLiveScene, AVenueWithoutACrowdSeatsNone) {
    const auto hall = SampleContentSource() / "Corvi/ScriptableObjects/CameraParams/StarlightHall.yaml";
    // The temporary stream lives until the end of the whole statement, so its buffer is still
    // valid while the string is built from it.
    std::string params((std::istreambuf_iterator<char>(std::ifstream(hall).rdbuf())), {});
    // 25 is the length of the text being replaced. If the file did not hold it, find would give
    // npos and replace would throw, so the test cannot pass on unchanged settings.
    params.replace(params.find("isEnableMobAudience: true"), 25, "isEnableMobAudience: false");
    InstallCorvi({{"ScriptableObjects/CameraParams/StarlightHall.yaml", params}});
    Enter();
    ASSERT_TRUE(Show());
    // Inactive objects are included, so a crowd that was made and merely switched off would be
    // found as well.
    EXPECT_FALSE(FindComponent<AudienceManager>(Inactive::Include));
    StepSeconds(2.5);
    EXPECT_TRUE(Show()->IsPlaying());
}

/// Content that lacks what its table names is logged and left out; the rest plays, and the end still leads back.
TEST_F(WelcomeLiveScene, LeavesOutWhatTheContentLacksAndStillReturns) {
    // Record 1 can be played but names a costume 9 and a prop 7 that do not exist; record 2 names
    // a missing timeline and record 3 a missing venue. The show has a track for costume 9 as well,
    // which must stay unbound.
    InstallCorvi(
        {{WELCOME_TABLE, std::string(WELCOME_HEADER) + "1\t1\tはじめてのライブ\t\tPrefabs/Timeline/Welcome\t1,9\t1,7\n"
                                                       "2\t1\t時計のないライブ\t\tPrefabs/Timeline/Nowhere\t1\t\n"
                                                       "3\t5\t会場のないライブ\t\tPrefabs/Timeline/Welcome\t1\t\n"},
         {"Prefabs/Timeline/Welcome.bundle/Show.yaml",
          "{duration: 1, tracks: [{kind: AnimationTrack, name: AvatarCotumeId_9, clips: [{start: 0, "
          "duration: 1, clip: LeadDance}]}]}"}});
    const LogCapture log;
    Enter(1);
    ASSERT_TRUE(Show());
    EXPECT_TRUE(Performer(1));
    EXPECT_EQ(FindComponents<AvatarObject>().size(), 1u);
    EXPECT_FALSE(Show()->Binding("AvatarCotumeId_9"));
    EXPECT_THAT(log.Lines(), Contains(HasSubstr("costume 9")));
    EXPECT_THAT(log.Lines(), Contains(HasSubstr("prop 7")));
    // The show starts at 2 s and lasts 1 s, so 5 s are enough.
    ASSERT_TRUE(StepUntil([&] { return !shell.scenes.empty(); }, 5));
    EXPECT_THAT(shell.scenes, ElementsAre("main alone"));

    // No timeline, no venue, no record: each goes back at once rather than leave the fan before a black screen.
    for (const int id : {2, 3, 99}) {
        SCOPED_TRACE(id);
        shell.scenes.clear();
        // Entered from the registry this time, so the expected answer differs from the one of the
        // first show.
        Enter(id, VRType::Swipe, true);
        ASSERT_TRUE(StepUntil([&] { return !shell.scenes.empty(); }, 2));
        EXPECT_THAT(shell.scenes, ElementsAre("registry alone"));
    }
    EXPECT_THAT(log.Lines(), Contains(HasSubstr("Prefabs/Timeline/Nowhere")));
    EXPECT_THAT(log.Lines(), Contains(HasSubstr("welcome live 99")));
}

TEST_F(WelcomeLiveScene, LooksLikeALiveInBothViews) {
    InstallCorvi();
    Driver user("live/welcome-live");
    for (const auto& [view, name] : {std::pair{VRType::Swipe, "swipe"}, std::pair{VRType::BothEye, "both-eye"}}) {
        Enter(1, view);
        ASSERT_TRUE(Show());
        StepSeconds(9);
        user.Save(name);
        // Ends this show through its normal way back, so that the next view is not entered while
        // it is running.
        Live()->StopTimeline();
        StepFrames(5);
    }
}

/// The lounge's title casts Luna as costume 1, so her head is bound by its stream instead; the show is the same.
TEST_F(WelcomeLiveScene, TheLoungePlaysTheSameShowWithItsOwnCast) {
    InstallSampleContent("Lumen");
    Driver user("live/welcome-lounge");
    Enter();
    auto* show = Show();
    ASSERT_TRUE(show);
    auto* luna = Performer(1);
    auto* akari = Performer(2);
    ASSERT_TRUE(luna && akari);
    EXPECT_EQ(show->Binding("AvatarCotumeId_1"), luna->GetComponent<AvatarSettings>()->animator.Get());
    EXPECT_EQ(show->Binding("AvatarCotumeId_2"), akari->GetComponent<AvatarSettings>()->animator.Get());
    EXPECT_TRUE(show->Binding("AvatarVoiceId_1"));
    EXPECT_FALSE(show->Binding("AvatarVoiceId_2"));
    StepSeconds(9);
    user.Save("swipe");
    Live()->StopTimeline();
    StepFrames(3);
    EXPECT_THAT(shell.scenes, ElementsAre("main alone"));
}

using WelcomeLiveThread = ServiceTest;

/// A sample live is played from the content alone: nothing of it, nor of the controls it sets up, asks the service.
TEST_F(WelcomeLiveThread, ReachesNoServiceWhilePlaying) {
    // The fixture's setup is repeated here because this test builds on ServiceTest, which provides
    // the server.
    RegisterLayers();
    UseContentKeys();
    AssetLoadManager::RegisterDelegates<CameraParams, AvatarTextureSettings>();
    ApplicationInitializer::InstantiateObject("Popup/PopupDirector");
    auto& shell = FakeShell::Create();
    InstallSampleContent("Corvi");
    const auto change = SelvikSceneManager::Instance().ChangeScene<WelcomeLiveSceneController>(
        WelcomeLiveParam(1, VRType::Swipe, false), true);
    ASSERT_TRUE(StepUntil([&] { return change.IsDone(); }, 5));
    ASSERT_TRUE(StepUntil([] { return Show() != nullptr; }, 5));
    StepSeconds(8);
    EXPECT_TRUE(Show()->IsPlaying());
    Live()->StopTimeline();
    StepFrames(3);
    EXPECT_THAT(shell.scenes, ElementsAre("main alone"));
    // Looked at last, so that entering, playing and stopping are all covered.
    EXPECT_THAT(server.RequestedPaths(), IsEmpty());
}

}  // namespace
}  // namespace selvik
