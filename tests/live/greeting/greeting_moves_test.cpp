#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/content/core_share_asset_loader.h"
#include "core/master/venue_records.h"
#include "core/sound/external_sound_util.h"
#include "core/util/resources_util.h"
#include "core/visit/in_game_option.h"
#include "live/audience/audience_root.h"
#include "live/greeting/greeting_audience_position_controller.h"
#include "live/greeting/greeting_bgm_controller.h"
#include "live/greeting/greeting_dummy_audience_controller.h"
#include "platform/scene/template.h"
#include "platform/scene/transform.h"
#include "presentation/lights/image_fader.h"
#include "sample_content/sound/sound.h"
#include "support/app.h"
#include "support/content.h"
#include "support/frames.h"
#include "support/near.h"

namespace selvik {
namespace {

namespace Moves = GreetingAudiencePositionController;

class GreetingMoves : public testing::Test {
protected:
    GreetingMoves() {
        RegisterLayers();
        // Both the root and the fader must exist before a move is asked for, as the move functions
        // are not handed either.
        root = ResourcesUtil::RequireTemplate("Prefabs/AudienceRoot")->Instantiate().GetComponent<AudienceRoot>();
        fader = ResourcesUtil::RequireTemplate("Prefabs/ImageFader")->Instantiate().GetComponent<ImageFader>();
        // The four places all differ, so a position tells which move was made.
        param.defaultPosition = Vec3(0, 0, -4);
        param.defaultRotation = AngleAxis(30, UP);
        param.waitingPosition = Vec3(3, 0, -6);
        param.myTurnPosition = Vec3(0, 0, 2);
        param.endPosition = Vec3(-3, 0, 5);
    }
    Vec3 Position() const { return root->GetTransform().Position(); }

    Ref<AudienceRoot> root;
    Ref<ImageFader> fader;
    GreetingParam param;
};

TEST_F(GreetingMoves, TheDefaultAndTheEndAreReachedAtOnce) {
    Moves::MoveToDefaultPosition(param);
    // No frame is stepped between the move and the check, so the position must change within the
    // call.
    EXPECT_EQ(Position(), param.defaultPosition);
    EXPECT_THAT(root->GetTransform().Forward(), IsNear(param.defaultRotation * FORWARD));
    Moves::MoveToEndPosition(param);
    EXPECT_EQ(Position(), param.endPosition);
}

TEST_F(GreetingMoves, TheWaitingPlaceIsReachedInTheDark) {
    Moves::MoveToDefaultPosition(param);
    Moves::MoveToWaitingPosition(param);
    // The checks at 0.8 s and 1.2 s enclose the jump: still at the start with the screen
    // darkening, then at the new place with it clearing. By 2.4 s the fader is idle again.
    StepSeconds(0.8);
    EXPECT_EQ(Position(), param.defaultPosition) << "not before the screen is black";
    EXPECT_EQ(fader->GetState(), ImageFader::State::FadeOut);
    StepSeconds(0.4);
    EXPECT_EQ(Position(), param.waitingPosition);
    EXPECT_EQ(fader->GetState(), ImageFader::State::FadeIn);
    StepSeconds(1.2);
    EXPECT_EQ(fader->GetState(), ImageFader::State::None);
}

TEST_F(GreetingMoves, TheDarkIsTheViewersAndNotAVenueLightsFader) {
    // The venue's lighting has a fader of its own, found before the one on the viewer's camera.
    auto& viewer = *ResourcesUtil::RequireTemplate("Prefabs/ImageFader")->Instantiate().GetComponent<ImageFader>();
    viewer.Owner().SetParent(&root->Owner(), false);
    Moves::MoveToWaitingPosition(param);
    StepSeconds(0.8);
    EXPECT_EQ(viewer.GetState(), ImageFader::State::FadeOut);
    // The venue's fader must stay idle while the viewer's one darkens, even though a plain search
    // would meet it first.
    EXPECT_EQ(fader->GetState(), ImageFader::State::None);
    StepSeconds(2);
    EXPECT_EQ(Position(), param.waitingPosition);
}

TEST_F(GreetingMoves, MyTurnStepsHalfWayAndArrivesInTheDark) {
    Moves::MoveToDefaultPosition(param);
    Moves::MoveToMyTurnPosition(param);
    StepSeconds(0.65);
    // The start is at z = -4 and the goal at z = 2, so half-way is (-4 + 2) / 2 = -1. It is
    // compared with a tolerance because the step is made gradually.
    EXPECT_THAT(Position(), IsNear(Vec3(0, 0, -1))) << "half-way to the performer";
    // At 0.85 s the remaining 3 metres have been covered in one jump, and the screen is already
    // clearing.
    StepSeconds(0.2);
    EXPECT_EQ(Position(), param.myTurnPosition);
    EXPECT_EQ(fader->GetState(), ImageFader::State::FadeIn);
}

TEST(GreetingDummyAudience, StandsBeforeThePerformerFacingIt) {
    RegisterLayers();
    // Each table has a line of names, a line of types and then its rows. The scene must be loaded
    // before its first record is taken for the options below.
    CoreShareAssetLoader::CreateModelFromTSV("Scene", "names\ntypes\n1\thall\tHall\n");
    // The point lies at (1, 0, 3) with no rotation, so it faces +z. Half a metre ahead is z = 3.5,
    // and a figure looking back faces -z.
    CoreShareAssetLoader::CreateModelFromTSV("AvatarPoint", "names\ntypes\n1\t1\tcentre\t1\t0\t3\t0\t0\t0\t1\n");
    auto option = std::make_shared<InGameOption>();
    option->CurrentScene = Scene::Records().front();
    InGameOptionObject::Create<InGameOptionObject>(option);

    const auto figure = GreetingDummyAudienceController::Create();
    ASSERT_TRUE(figure);
    EXPECT_EQ(GreetingDummyAudienceController::Instance.Get(), figure.Get());
    auto* renderer = figure->Owner().GetComponentInChildren<Renderer>(Inactive::Include);
    ASSERT_NE(renderer, nullptr);
    figure->Hide();
    // Hiding is judged by the renderer and not by whether the object is active.
    EXPECT_FALSE(renderer->IsEnabled());
    figure->Show();
    EXPECT_TRUE(renderer->IsEnabled());

    figure->FadeInOut();
    const auto& transform = figure->Owner().transform;
    EXPECT_THAT(transform.Position(), IsNear(Vec3(1, 0, 3.5f))) << "half a metre ahead of the point";
    EXPECT_THAT(transform.Forward(), IsNear(Vec3(0, 0, -1))) << "turned back towards the performer";
}

TEST(GreetingMusic, PlaysOneOfTheEnteringTunesAndFadesOut) {
    App app("greeting-music");
    app.StartIdle();
    // Called once before the tunes below are installed, to show that it does not keep the later
    // call from playing.
    GreetingBGMController::PlayBGM();
    StepFrames(1);
    // Of the two tunes just one has type 0, so the choice can only fall on dawn.
    InstallContent("Corvi", {{"Data/TSV/external_sounds.tsv", "id\nint\n1\t0\tdawn\n2\t1\tdusk\n"},
                             {"ExternalSounds/dawn.wav", EncodeWav(sample_content::Tone(440, 3))},
                             {"ExternalSounds/dusk.wav", EncodeWav(sample_content::Tone(660, 3))}});
    auto* music = SoundManager::Instance().Owner().Find("BGM")->GetComponent<SoundSource>();
    GreetingBGMController::PlayBGM();
    StepFrames(1);
    EXPECT_EQ(music->Clip(), ExternalSoundUtil::GetAudioClip("dawn")) << "only the entering type";
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->loop);
    EXPECT_NEAR(music->Volume(), 0.2f, 0.01f);
    GreetingBGMController::StopBGM();
    StepSeconds(1.2);
    // Either ending will do: the source has stopped, or it plays on at a volume of 0.01 or less.
    EXPECT_FALSE(music->IsPlaying() && music->Volume() > 0.01f);
}

}  // namespace
}  // namespace selvik
