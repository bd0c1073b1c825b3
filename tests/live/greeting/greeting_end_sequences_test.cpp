/*
 * Plays the ways out of a greeting in simulated time and checks what the user sees and when. The
 * fixture builds a visit for one view, a test then starts an exit through GreetingReturnHomeUtil,
 * and stepping the frames moves fades, voice, door and scene changes along. The tests read the
 * outcome from the scene's objects, the popup and the scenes recorded by the fake shell. Visit has
 * to come before any exit, since it creates the option and the objects that the exits act on.
 */
#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/app/application_initializer.h"
#include "core/popups/popup_director.h"
#include "core/scenes/scene_manager.h"
#include "core/sound/external_sound_util.h"
#include "core/util/resources_util.h"
#include "core/visit/in_game_option.h"
#include "live/audience/audience_root.h"
#include "live/exits/exit_scenes.h"
#include "live/exits/live_exit.h"
#include "live/greeting/greeting_return_home_util.h"
#include "platform/render/screen.h"
#include "platform/scene/search.h"
#include "platform/scene/transform.h"
#include "platform/tasks/waits.h"
#include "presentation/lights/image_fader.h"
#include "presentation/scenery/scenery.h"
#include "sample_content/sound/sound.h"
#include "support/concert.h"
#include "support/content.h"
#include "support/driver.h"
#include "support/fake_shell.h"

namespace selvik {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr char CONFIRM[] = "チケット一覧に戻ります\nよろしいですか？";

/// As the greeting's kick leaves: through black, then to its own scene, once it has won the exit.
Routine Kick() {
    // Only one exit may run. A kick that comes second gives up here, before its two seconds of
    // waiting and its scene change.
    if (!LiveExit::Begin()) co_return;
    co_await Seconds(2);
    SelvikSceneManager::Instance().ChangeScene<InGameKicked2dSceneController>(
        InGameKicked2dSceneParam{.Message = "通信エラーが発生しました\nチケット一覧に戻ります"}, true);
}

/// A greeting visit in the given view: the user's root at its default place, the viewer's fader, a door of the venue
/// and a good-bye voice among the content's sounds.
class GreetingEnd : public testing::Test {
protected:
    GreetingEnd() {
        RegisterLayers();
        ApplicationInitializer::InstantiateObject("Popup/PopupDirector");
        SoundManager::Instance().Initialize("EmbeddedSound/SoundData");
        InstallContent("Corvi", {{"Data/TSV/external_sounds.tsv", "id\nint\n1\t0\tdawn\n2\t100\tbye\n"},
                                 {"ExternalSounds/dawn.wav", EncodeWav(sample_content::Tone(440, 1))},
                                 {"ExternalSounds/bye.wav", EncodeWav(sample_content::Tone(660, 1))}});
        StepFrames();
    }

    void Visit(std::optional<VRType> view) {
        auto option = std::make_shared<InGameOption>();
        option->VRType = view;
        InGameOptionObject::Create<InGameOptionObject>(option);
        root = ResourcesUtil::RequireTemplate("Prefabs/AudienceRoot")->Instantiate().GetComponent<AudienceRoot>();
        // Start and end place differ (z -4 against z 5), so a test can tell whether the user has
        // been moved yet.
        root->GetTransform().SetPosition(Vec3(0, 0, -4));
        fader = ResourcesUtil::RequireTemplate("Prefabs/ImageFader")->Instantiate().GetComponent<ImageFader>();
        door =
            SpawnYaml("{name: Door, DoorOpener: {targetRotation: [0, 90, 0], duration: 1}}").GetComponent<DoorOpener>();
        param.endPosition = Vec3(0, 0, 5);
        StepFrames();
    }

    // Looks through the sources of the whole scene, so it holds whichever object plays the voice.
    // The clip must match as well, or another sound would count as the good-bye.
    bool SaysGoodBye() const {
        const auto bye = ExternalSoundUtil::GetAudioClip("bye");
        for (auto* source : FindComponents<SoundSource>())
            if (source->Clip() == bye && source->IsPlaying()) return true;
        return false;
    }
    // Measured against the unrotated door. The target is 90 degrees about y, so a turn of more
    // than 1 means that it has begun to open, not that it is open.
    bool DoorHasMoved() const { return Angle(door->GetTransform().LocalRotation(), Quat(1, 0, 0, 0)) > 1; }
    static bool Asks() { return PopupDirector::Instance().IsShowPopup(); }

    /// Steps the frames of `seconds`, and fails at once when the headset scene is loaded on the way.
    void StepWithoutRemoveHMD(double seconds) {
        // The check follows each step, so a scene that appears only briefly is caught too. A
        // failed assertion leaves this helper only; the calling test is marked as failed but runs
        // on.
        for (double passed = 0; passed < seconds; passed += FRAME_SECONDS) {
            StepFrames();
            ASSERT_FALSE(FindComponent<RemoveHMDSceneController>()) << "after " << passed << " s";
        }
    }

    Ref<AudienceRoot> root;
    Ref<ImageFader> fader;
    Ref<DoorOpener> door;
    GreetingParam param;
    FakeShell& shell = FakeShell::Create();
    // The name of the running test keeps the drivers apart, as in
    // greeting-end-TheHeadsetViewGoesStraightToRemoveHMD.
    Driver user{"greeting-end-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name())};
};

TEST_F(GreetingEnd, TheHeadsetViewGoesStraightToRemoveHMD) {
    Visit(VRType::BothEye);
    GreetingReturnHomeUtil::ChangeToEndScene();
    ASSERT_TRUE(StepUntil([] { return FindComponent<RemoveHMDSceneController>() != nullptr; }, 2));
    EXPECT_FALSE(Asks());
    EXPECT_TRUE(user.Sees("画面タップでチケット一覧に戻ります"));
}

TEST_F(GreetingEnd, TheFlatViewsAskTwoSecondsLaterAndLeaveOnlyOnOK) {
    // An option without a view must behave like the swipe view. Both passes share one fixture, and
    // Visit replaces root, fader and door for the second.
    for (const std::optional<VRType> view : {std::optional(VRType::Swipe), std::optional<VRType>()}) {
        SCOPED_TRACE(view ? "swipe" : "no view");
        Visit(view);
        GreetingReturnHomeUtil::ChangeToEndScene();
        // Just short of the two seconds, so a question that comes early fails here.
        StepSeconds(1.9);
        EXPECT_FALSE(Asks());
        user.WaitFor(CONFIRM);
        if (view) {
            Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
            StepSeconds(0.5);
            user.Save("end-confirmation");
        }
        StepSeconds(5);
        EXPECT_THAT(shell.scenes, IsEmpty()) << "only the OK leaves";
        user.Tap("OK");
        user.WaitUntilGone(CONFIRM);
        EXPECT_THAT(shell.scenes, ElementsAre("main alone"));
        // Without this the second pass would find two entries, and ElementsAre accepts exactly
        // one.
        shell.scenes.clear();
    }
}

TEST_F(GreetingEnd, TheSendOffGoesToTheEndPlaceSaysGoodByeOpensTheDoorsAndThenAsks) {
    Visit(VRType::Swipe);
    // Stays empty until the callback runs, which separates "not called yet" from any position.
    // Reading the place inside the callback proves that the move came before the call.
    std::optional<Vec3> placeAtCallback;
    GreetingReturnHomeUtil::FinishEvent(param, [&] { placeAtCallback = root->GetTransform().Position(); });

    StepSeconds(0.8);
    EXPECT_EQ(fader->GetState(), ImageFader::State::FadeOut);
    EXPECT_EQ(root->GetTransform().Position(), Vec3(0, 0, -4)) << "not before the screen is black";
    ASSERT_TRUE(StepUntil([&] { return placeAtCallback.has_value(); }, 0.5));
    EXPECT_EQ(*placeAtCallback, param.endPosition) << "the callback runs at the end place";
    EXPECT_EQ(fader->GetState(), ImageFader::State::FadeIn);
    EXPECT_FALSE(SaysGoodBye());

    ASSERT_TRUE(StepUntil([&] { return SaysGoodBye(); }, 1.2)) << "once the screen is clear";
    EXPECT_EQ(fader->GetState(), ImageFader::State::None);
    // The door has to start between 1.8 and 2.3 seconds after the voice, which brackets the two
    // seconds from both sides.
    StepSeconds(1.8);
    EXPECT_FALSE(DoorHasMoved());
    StepSeconds(0.5);
    EXPECT_TRUE(DoorHasMoved()) << "two seconds after the voice";
    EXPECT_EQ(fader->GetState(), ImageFader::State::FadeOut);
    EXPECT_EQ(fader->OverlayColor().WithAlpha(1), Color::White());

    // The fade of two seconds, then the two seconds of the end scene.
    StepSeconds(3.5);
    // The white fade began up to 0.3 s before these 3.5 s, so about 3.8 of the four seconds have
    // passed and the question is still due.
    EXPECT_FALSE(Asks());
    user.WaitFor(CONFIRM, 1);
    EXPECT_THAT(shell.scenes, IsEmpty());
    user.Tap("OK");
    EXPECT_THAT(shell.scenes, ElementsAre("main alone"));
}

TEST_F(GreetingEnd, AFinishedTurnFadesOutBeforeTheEndScene) {
    // The headset view has no question at its end, so the arrival of its scene marks the end of
    // the fade.
    Visit(VRType::BothEye);
    GreetingReturnHomeUtil::AlreadyFinished();
    StepWithoutRemoveHMD(1);
    const Color halfway = fader->OverlayColor();
    EXPECT_EQ(fader->GetState(), ImageFader::State::FadeOut);
    EXPECT_EQ(halfway.WithAlpha(1), Color::White()) << "a white fade";
    // One of two seconds gives an alpha of 0.5; the tolerance allows for whole frames. After 1.9 s
    // it is about 0.95, hence the bound of 0.9 below.
    EXPECT_NEAR(halfway.a, 0.5f, 0.05f);
    StepWithoutRemoveHMD(0.9);
    EXPECT_EQ(fader->OverlayColor().WithAlpha(1), Color::White());
    EXPECT_GT(fader->OverlayColor().a, 0.9f);
    ASSERT_TRUE(StepUntil([] { return FindComponent<RemoveHMDSceneController>() != nullptr; }, 1));
}

class KickDuringTheSendOff : public GreetingEnd, public testing::WithParamInterface<VRType> {};

TEST_P(KickDuringTheSendOff, IsTheOnlyWayOut) {
    Visit(GetParam());
    GreetingReturnHomeUtil::FinishEvent(param, {});
    // During the last fade, so that the kick's own fade outlasts the end of the send-off.
    StepSeconds(5);
    shell.StartRoutine(Kick());
    // Counted from FinishEvent, the last fade ends at about 6 s and the kick at about 7 s. These
    // steps run to 6.5 s, past the point where the send-off would have loaded the headset scene
    // had the kick not taken the exit.
    StepWithoutRemoveHMD(1.5);
    EXPECT_FALSE(FindComponent<InGameKicked2dSceneController>());
    ASSERT_TRUE(StepUntil([] { return FindComponent<InGameKicked2dSceneController>() != nullptr; }, 1));
    // In the swipe view the question would be due at about 8 s. Stepping on to about 11 s shows
    // that it does not turn up late over the kick's scene.
    StepWithoutRemoveHMD(4);
    EXPECT_FALSE(Asks()) << "the send-off went with the scene";
    EXPECT_THAT(shell.scenes, IsEmpty());
}

// Both views are needed because a surviving send-off would show differently: as the headset scene
// in one, as the question in the other. The lambda makes the test names end in /Headset and /Swipe
// rather than in an index.
INSTANTIATE_TEST_SUITE_P(GreetingEnd, KickDuringTheSendOff, testing::Values(VRType::BothEye, VRType::Swipe),
                         [](const auto& info) { return info.param == VRType::BothEye ? "Headset" : "Swipe"; });

}  // namespace
}  // namespace selvik
