/*
 * Steps a small avatar through time and reads the morph weights that its face components leave on
 * the mesh. ExpressionPresenter changes between the three expressions of FACE, while blinking, lip
 * movement, a timeline and the detail manager compete with it for the same morphs. Results depend
 * on the time stepped: changes are ignored at first, a cross-fade takes 0.08 seconds, and blinks
 * come at intervals, so most tests wait before they act. The last test stands apart and checks how
 * a model's clips are sorted into expressions.
 */
#include "platform/base/clock.h"
#include "presentation/avatar/face/avatar_facial_detail_manager.h"
#include "support/frames.h"
#include "support/small_avatar.h"

namespace selvik {
namespace {

// Expression 0 is neutral. Expression 1 uses Smile, which forbids blinking, and expression 2 uses
// Half, which counts as a half-opened eye. The rate of 0.5 on O halves any weight given to that
// vowel.
const char* const FACE = R"(
BlendShapeChanger: {}
EyelidPresenter: {}
MouthPresenter: {}
ExpressionPresenter: {}
AvatarFacialDetailManager: {}
BlinkSetting:
  blinkBlendShape: [{meshName: Face, blendShapeName: Blink}]
  noBlinkBlendShapes: [{meshName: Face, blendShapeName: Smile}]
  halfOpenedEyeBlendShapes: [{meshName: Face, blendShapeName: Half}]
LipSyncSetting:
  blendShapeSettingA: [{meshName: Face, blendShapeName: A}]
  blendShapeSettingO: [{meshName: Face, blendShapeName: O, rate: 0.5}]
ExpressionSetting:
  expressions:
    - {}
    - eyelidBlendShape: [{meshName: Face, blendShapeName: Smile}]
      mouthBlendShape: [{meshName: Face, blendShapeName: Grin}]
      extraBlendShape: [{meshName: Face, blendShapeName: Blush}]
      expressionObjects: [Star]
    - eyelidBlendShape: [{meshName: Face, blendShapeName: Half}]
      eyebrowBlendShape: [{meshName: Face, blendShapeName: Brow}]
)";

BlendShapeSetting Shape(std::initializer_list<const char*> names, const char* mesh = "Face") {
    std::vector<BlendShape> entries;
    for (const char* name : names) entries.push_back({mesh, name});
    return BlendShapeSetting(entries);
}

struct AvatarFace : testing::Test {
    float Weight(std::string_view morph) const { return MorphWeight(avatar, morph); }
    // Steps 60 frames a second and stops at the first one in which Blink is above 0, so on success
    // the avatar is left in the middle of a blink.
    bool BlinksWithin(int seconds) const {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            StepFrames();
            if (Weight("Blink") > 0) return true;
        }
        return false;
    }
    // The default of 0.6 seconds outlasts the fade; shorter times catch a change under way.
    void Change(int index, double thenSeconds = 0.6) const {
        face.ChangeExpression(index);
        StepSeconds(thenSeconds);
    }

    // Must stay the first member, as the references below are taken from it in order of
    // declaration.
    SceneObject& avatar = SpawnSmallAvatar(FACE, "  - {name: Star, active: false}");
    ExpressionPresenter& face = *avatar.GetComponent<ExpressionPresenter>();
    MouthPresenter& mouth = *avatar.GetComponent<MouthPresenter>();
    BlendShapeChanger& changer = *avatar.GetComponent<BlendShapeChanger>();
};

TEST_F(AvatarFace, CrossFadeKeepsASharedMorphUp) {
    // 0.02 of 0.08 seconds remain, so the outgoing A keeps 25 and the incoming O has 75. Brow is
    // in both shapes and must stay at 100 instead of dipping.
    changer.CrossFade(Shape({"A", "Brow"}), Shape({"O", "Brow"}), 0.08f, 0.02f);
    EXPECT_FLOAT_EQ(Weight("A"), 25);
    EXPECT_FLOAT_EQ(Weight("O"), 75);
    EXPECT_EQ(Weight("Brow"), 100);

    for (const char* mesh : {"Body", "Nowhere"}) changer.SetWeight(Shape({"First"}, mesh), 10);
    EXPECT_EQ(Weight("First"), 0);
    // A morph name that the mesh lacks falls to the morph First, whereas a wrong mesh name above
    // changes nothing there.
    changer.SetWeight(Shape({"Unknown"}), 30);
    EXPECT_EQ(Weight("First"), 30);
}

TEST_F(AvatarFace, ChangesOnlyOnceSettledAndToAnExpressionThatExists) {
    StepSeconds(4);
    // Asked for after 4 seconds, the change is dropped, not postponed: Smile is still 0 at 5.5
    // seconds. From then on changes are accepted, which is why other tests wait 5.5 seconds first.
    Change(1, 1.5);
    EXPECT_EQ(Weight("Smile"), 0);

    face.ChangeExpression(1);
    StepFrames(2);
    // Two frames are 0.033 seconds, and 0.033 / 0.08 is 41.7 percent of the fade.
    EXPECT_NEAR(Weight("Blush"), 41.7, 0.5);
    // Valid indexes run from 0 to 2, so 3 is the first past the end.
    for (const int index : {-1, 3}) EXPECT_THROW(face.ChangeExpression(index), std::out_of_range);
    Change(1, 0);
    EXPECT_NEAR(Weight("Smile"), 41.7, 0.5) << "an echo starts nothing";
    // Smile is among the shapes that forbid blinking. The seven seconds also let the fade finish
    // before the weights are read.
    EXPECT_FALSE(BlinksWithin(7));
    for (const char* morph : {"Smile", "Grin", "Blush"}) EXPECT_EQ(Weight(morph), 100) << morph;
    EXPECT_TRUE(avatar.Find("Star")->IsActive());

    Change(0);
    for (const char* morph : {"Smile", "Grin", "Blush"}) EXPECT_EQ(Weight(morph), 0) << morph;
    EXPECT_FALSE(avatar.Find("Star")->IsActive());
}

TEST_F(AvatarFace, SwapsEyelidsBehindABlink) {
    StepSeconds(5.5);
    ASSERT_TRUE(BlinksWithin(7));
    // Lets the blink that was just caught finish, so the closed lids seen next come from the
    // change itself.
    StepSeconds(0.5);
    Change(2, 0.1);
    // The lids close first and the shapes are swapped behind them: after 0.1 seconds Half is still
    // 0, after 0.3 it stands alone.
    EXPECT_EQ(Weight("Blink"), 100);
    EXPECT_EQ(Weight("Half"), 0);
    StepSeconds(0.2);
    EXPECT_EQ(Weight("Blink"), 0);
    EXPECT_EQ(Weight("Half"), 100);
    EXPECT_TRUE(avatar.GetComponent<EyelidPresenter>()->IsHalfOpenEye());
}

TEST_F(AvatarFace, KeepsBlinkingAfterACrossFadeIsCutShort) {
    StepSeconds(5.5);
    Change(1);
    // 0.03 seconds is less than the fade, so the next change arrives while Smile is still partly
    // up. Any rest of Smile would go on forbidding blinks.
    Change(0, 0.03);
    Change(2);
    EXPECT_TRUE(BlinksWithin(7));
    EXPECT_EQ(Weight("Smile"), 0);
}

TEST_F(AvatarFace, StopsBlinkingEvenInTheMiddleOfABlink) {
    // Needs no long wait, since the first blink comes within a second. It returns during the
    // blink, and the check after switching off fails if even the next frame still shows it.
    ASSERT_TRUE(BlinksWithin(1));
    face.ChangeAutoEyeBlink(false);
    EXPECT_FALSE(BlinksWithin(13));
    face.ChangeAutoEyeBlink(true);
    EXPECT_TRUE(BlinksWithin(1));
}

TEST_F(AvatarFace, LeavesASmileBehindWhileBlinkingIsOff) {
    StepSeconds(5.5);
    // With blinking off, the eyelids must still let go of Smile when the expression changes back.
    face.ChangeAutoEyeBlink(false);
    Change(1);
    Change(0);
    EXPECT_EQ(Weight("Smile"), 0);
}

TEST_F(AvatarFace, StopsBlinkingUnderASmileThatCutABlinkOff) {
    StepSeconds(5.5);
    ASSERT_TRUE(BlinksWithin(7));
    // The smile interrupts a blink that has begun. Once blinking is switched off, returning to
    // neutral must not resume it.
    Change(1);
    face.ChangeAutoEyeBlink(false);
    Change(0);
    EXPECT_FALSE(BlinksWithin(7));
}

TEST_F(AvatarFace, ATimelineKeepsTheRoomOutUntilItStops) {
    StepSeconds(5.5);
    face.SetTimelineEnabled();
    // The timeline brings its own clock: started at 100 and updated to 100.04, the fade is 0.04 /
    // 0.08, or half done. The 0.6 seconds stepped by Change do not move it, and expression 2 is
    // ignored.
    face.ChangeExpressionByTimeline(1, {}, 100);
    face.UpdateByTimeline(100.04);
    Change(2);
    EXPECT_NEAR(Weight("Blush"), 50, 0.1);
    face.SetTimelineDisabled();
    StepSeconds(0.2);
    // Stopping the timeline returns the face to neutral, not to the expression asked for
    // meanwhile.
    EXPECT_EQ(face.CurrentIndex(), 0);
    EXPECT_EQ(Weight("Blush"), 0);
}

TEST_F(AvatarFace, VowelsHideTheExpressionsMouth) {
    StepSeconds(5.5);
    mouth.BlendLip({.WeightO = 80});
    Change(1);
    // 80 at the rate of 0.5 gives 40. While a vowel is up, the expression's own mouth shape gives
    // way, and it returns as soon as the weights are zero.
    EXPECT_EQ(Weight("O"), 40);
    EXPECT_EQ(Weight("Grin"), 0);
    mouth.BlendLip({});
    EXPECT_EQ(Weight("O"), 0);
    EXPECT_EQ(Weight("Grin"), 100);

    // A speed of zero must give the same split between the two shapes as an ordinary one.
    for (const float speed : {0.1f, 0.0f}) {
        mouth.SetRepeatingMouthShapes(Shape({"A"}), Shape({"O"}), speed, 0.125f);
        EXPECT_NEAR(Weight("A"), 25, 0.1);
        EXPECT_NEAR(Weight("O"), 75, 0.1);
    }
}

TEST_F(AvatarFace, DetailControlTakesTheFaceOverAndGivesItBack) {
    using Manager = AvatarFacialDetailManager;
    std::vector<bool> told;
    // Registered before Initialize, because the first message, false, is sent before control is
    // ever taken.
    Manager::SetControlMessage::ReceiveObject(avatar,
                                              [&](const auto& message) { told.push_back(message.IsControl()); });
    auto& manager = *avatar.GetComponent<Manager>();
    manager.Initialize();
    // A weight set without control is kept but not applied; it reaches the mesh once IsControl is
    // true and a frame has passed.
    manager.BlendSettings()[0].weight = 60;
    StepFrames();
    EXPECT_EQ(Weight("First"), 0);

    manager.IsControl = true;
    StepFrames();
    mouth.BlendLip({.WeightA = 100});
    EXPECT_EQ(Weight("First"), 60);
    // Lip movement is held off as long as the manager has control.
    EXPECT_EQ(Weight("A"), 0);

    manager.IsControl = false;
    StepFrames();
    EXPECT_EQ(Weight("First"), 0);
    EXPECT_EQ(told, (std::vector{false, true, false}));
}

TEST(VrmExpression, SortsTheModelsClipsIntoPartsOfTheFace) {
    auto& avatar = SpawnSmallAvatar(R"(
VrmExpression: {eyelidBlendShapeHints: [i], mouthBlendShapeNames: [Grin]}
VrmBlendShapes:
  clips:
    - {blendShapeName: A}
    - {blendShapeName: LookUp}
    - blendShapeName: Joy
      name: BlendShape.Joy
      bindings: [{path: Face, index: 2, weight: 50}, {path: Face, index: 5}, {path: Face, index: 99}]
)");
    const auto& expressions = avatar.GetComponent<ExpressionSetting>()->expressions;
    // A and LookUp yield no expression of their own; Joy alone remains.
    ASSERT_EQ(expressions.size(), 1u);
    EXPECT_EQ(expressions[0].name, "BlendShape.Joy");
    // The clip's weight of 50 becomes a rate of 0.5. Eyelid morphs are picked by hints, mouth
    // morphs by the names listed.
    EXPECT_EQ(expressions[0].eyelidBlendShape.BlendShapes().at(0).rate, 0.5f);
    EXPECT_EQ(expressions[0].mouthBlendShape.BlendShapes().at(0).blendShapeName, "Grin");
    EXPECT_EQ(expressions[0].extraBlendShape.BlendShapes().size(), 1u);
}

}  // namespace

}  // namespace selvik
