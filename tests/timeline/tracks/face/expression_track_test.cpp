/*
 * Checks how expression clips drive a performer's face: which expression is current, how far its
 * morphs have faded, and who may change it meanwhile. Fades follow the director's time, so the
 * tests seek to a moment just after a clip's start and read the weights there. The face accepts
 * changes only some seconds after it is spawned; the fixture waits that out, and the newcomer test
 * steps through it.
 */
#include "costume_tables.h"
#include "platform/timeline/director.h"
#include "presentation/avatar/face/expression_presenter.h"
#include "support//scene_files.h"
#include "support/small_avatar.h"

namespace selvik {
namespace {

// Expressions are known by position: 0 is the unnamed default, 1 Smile, 2 Frown. Blush belongs to
// Smile alone and Brow to Frown alone, so the two weights show both sides of a fade.
const char* const FACE = R"(
tag: Avatar
BlendShapeChanger: {}
EyelidPresenter: {}
MouthPresenter: {}
ExpressionPresenter: {}
BlinkSetting: {blinkBlendShape: [{meshName: Face, blendShapeName: Blink}]}
ExpressionSetting:
  expressions:
    - {}
    - name: Smile
      mouthBlendShape: [{meshName: Face, blendShapeName: Grin}]
      extraBlendShape: [{meshName: Face, blendShapeName: Blush}]
    - name: Frown
      eyebrowBlendShape: [{meshName: Face, blendShapeName: Brow}]
)";

// Wink is missing from the face's list on purpose, and costume 7 from the tables, so that track
// has no performer.
const char* const SHOW = R"(
tracks:
  - kind: ExpressionTrack
    avatarCostumeId: 1
    clips:
      - {start: 0, duration: 2, expressionData: {ExpressionName: Smile}}
      - {start: 2, duration: 2, expressionData: {ExpressionName: Frown}}
      - {start: 4, duration: 2, expressionData: {ExpressionName: Wink}}
  - {kind: ExpressionTrack, avatarCostumeId: 7, clips: [{start: 0, duration: 6}]})";

struct ExpressionTracks : testing::Test {
    SceneObject& Performer() {
        auto& avatar = SpawnSmallAvatar(FACE);
        avatar.SetName("AkariStage(Clone)");
        // The face changes only once the performer has settled in.
        StepSeconds(5.5);
        return avatar;
    }

    float Weight(std::string_view morph) const { return MorphWeight(avatar, morph); }
    void EvaluateAt(double time) {
        director.SetTime(time);
        director.Evaluate();
    }

    // Members are initialized in this order: the kinds and tables must be there before the avatar
    // and the director are made.
    bool begun = InstallCostumeTables();
    SceneFiles files{{
        {"Show.yaml", SHOW},
        {"Stage.yaml", "Director: {timeline: Show}"},
    }};
    SceneObject& avatar = Performer();
    ExpressionPresenter& face = *avatar.GetComponent<ExpressionPresenter>();
    Director& director = *files.Spawn("Stage").GetComponent<Director>();
};

TEST_F(ExpressionTracks, ChangeFromTheClipBeforeAtTheClipsStartOnTheDirectorsTime) {
    // Straight into the second clip: the face comes from the first clip's expression, as of 2 s.
    EvaluateAt(2.04);
    EXPECT_EQ(face.CurrentIndex(), 2);
    // The weights fit a change that takes 0.08 s: 0.04 s in is 50 %, and 0.06 s, further down, is
    // 75 %.
    EXPECT_NEAR(Weight("Brow"), 50, 0.5);
    EXPECT_NEAR(Weight("Blush"), 50, 0.5) << "the first clip's expression fades out";

    // The frames' own clock moves nothing; the director's does.
    StepSeconds(1);
    EXPECT_NEAR(Weight("Brow"), 50, 0.5);
    EvaluateAt(2.06);
    EXPECT_NEAR(Weight("Brow"), 75, 0.5);

    // A name that the performer lacks shows the default face.
    EvaluateAt(5);
    EXPECT_EQ(face.CurrentIndex(), 0);
    EXPECT_EQ(Weight("Brow"), 0);
}

TEST_F(ExpressionTracks, StartFromTheFaceTheRoomLeftAtTheFirstClip) {
    face.ChangeExpression(2);
    // Long enough for the room's own change to finish, so the clip's fade starts from a full Brow.
    StepSeconds(0.6);
    ASSERT_EQ(Weight("Brow"), 100);
    EvaluateAt(0.04);
    EXPECT_EQ(face.CurrentIndex(), 1);
    EXPECT_NEAR(Weight("Brow"), 50, 0.5);
    EXPECT_NEAR(Weight("Blush"), 50, 0.5);
}

TEST_F(ExpressionTracks, KeepTheRoomOutUntilTheGraphStops) {
    EvaluateAt(1);
    face.ChangeExpression(2);
    StepSeconds(0.6);
    // The room's request was refused, not queued: the clip's Smile is still current and still at
    // full weight.
    EXPECT_EQ(face.CurrentIndex(), 1);
    EXPECT_EQ(Weight("Blush"), 100);
    EvaluateAt(2);
    EXPECT_EQ(face.CurrentIndex(), 2) << "the next clip has the boundary";

    director.Stop();
    StepSeconds(0.6);
    EXPECT_EQ(face.CurrentIndex(), 0) << "the face goes back to its default";
    EXPECT_EQ(Weight("Brow"), 0);
    // The same call that had no effect during the show works again after the stop.
    face.ChangeExpression(2);
    StepSeconds(0.6);
    EXPECT_EQ(Weight("Brow"), 100);
}

// A show that starts as the performer comes in: the first clip waits for her to settle in, then shows.
TEST(ExpressionTrackOfANewcomer, ShowsTheClipsFaceOnceSheHasSettledIn) {
    // Without the fixture, whose performer has already waited 5.5 s by the time a test begins.
    InstallCostumeTables();
    SceneFiles files{{{"Show.yaml", SHOW}, {"Stage.yaml", "Director: {timeline: Show}"}}};
    auto& avatar = SpawnSmallAvatar(FACE);
    avatar.SetName("AkariStage(Clone)");
    auto& face = *avatar.GetComponent<ExpressionPresenter>();
    auto& director = *files.Spawn("Stage").GetComponent<Director>();
    StepSeconds(1);
    director.SetTime(1);
    director.Evaluate();
    EXPECT_EQ(face.CurrentIndex(), 0) << "too soon";

    // Makes 5.5 s since she was spawned, while 1.5 s on the director is still inside the first
    // clip.
    StepSeconds(4.5);
    director.SetTime(1.5);
    director.Evaluate();
    EXPECT_EQ(face.CurrentIndex(), 1);
    // Full after a single evaluation, as the clip's start lies 1.5 s back and its change is long
    // over.
    EXPECT_EQ(MorphWeight(avatar, "Blush"), 100);
    director.SetTime(2.04);
    director.Evaluate();
    EXPECT_EQ(face.CurrentIndex(), 2) << "the clips after it as before";
    EXPECT_NEAR(MorphWeight(avatar, "Brow"), 50, 0.5);
}

}  // namespace
}  // namespace selvik
