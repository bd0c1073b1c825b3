/*
 * Steps simulated time over tweens, sequences and routines that wait for them, then checks the
 * values reached and the completions counted. The fixture owns a panel whose alpha most fades
 * move, and a counter that callbacks raise. Nothing advances between steps, so the order of
 * setting up, stepping and killing decides each expected number.
 */
#include <gmock/gmock.h>

#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/near.h"

namespace selvik {
namespace {

using namespace testing;

constexpr float ROUNDING = 1e-4f;

// Offers the accessors for Tweens::Alpha, and its public field lets a test change the value behind
// a running tween.
struct Panel : Component {
    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }

    float alpha = 0;
};

struct Tweening : Test {
    Tween Fade(float to, float seconds) { return Tweens::Alpha(panel, to, seconds).WithEase(Ease::Linear); }
    std::function<void()> Count() {
        // Captures the fixture, so the callback must not run after the test has ended.
        return [this] { ++completions; };
    }

    // Declared before panel, whose initializer adds the component to this object.
    SceneObject& object = SceneObject::Create("Panel");
    Panel& panel = object.AddComponent<Panel>();
    int completions = 0;
};

TEST_F(Tweening, EasesOutFromTheValueFoundAfterTheDelayAndLandsExactly) {
    const auto tween = Tweens::Alpha(panel, 0.1f, 1).WithDelay(0.5f).OnComplete(Count());
    StepSeconds(0.25);
    panel.alpha = 0.9f;
    StepSeconds(0.75);
    // Half of the tween's second has passed since the delay, and the default ease has covered 0.75
    // of the way: 0.9 - 0.75 * 0.8 = 0.3. A start value read before the delay would have been 0.
    EXPECT_NEAR(panel.alpha, 0.3f, ROUNDING);
    StepSeconds(0.5);
    EXPECT_EQ(panel.alpha, 0.1f);
    EXPECT_TRUE(tween.IsDone());
    StepFrames(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, MovesInEitherSpaceTurnsTheShorterWayAndCounts) {
    object.transform.SetLocalPosition({10, 0, 0});
    auto& part = SceneObject::Create("Part", &object);
    part.transform.SetRotation(FromEuler({0, 350, 0}));
    std::int64_t count = 0;
    Tweens::Position(part, {20, 0, 0}, 1).WithEase(Ease::Linear);
    Tweens::Rotation(part, FromEuler({0, 30, 0}), 1).WithEase(Ease::Linear);
    Tweens::Scale(part, 2, 1).WithEase(Curve({{0, 0}, {0.5f, 1.5f}, {1, 1}}));
    Tweens::Value(part, std::int64_t{2'000'000'001}, 2'000'000'005, 1, [&](auto value) { count = value; });
    StepSeconds(0.5);
    // The part begins at 10 in the world and is halfway to 20, so at 15, which is 5 relative to
    // its parent.
    EXPECT_THAT(part.transform.LocalPosition(), IsNear(Vec3(5, 0, 0)));
    // From 350 to 30 the shorter way is 40 degrees through 0, and half of it ends at 10.
    EXPECT_THAT(ToEuler(part.transform.Rotation()), IsNear(Vec3(0, 10, 0)));
    // The curve's 1.5 is not clamped: 1 + 1.5 * (2 - 1) = 2.5.
    EXPECT_THAT(part.transform.LocalScale(), IsNear(Vec3(2.5f)));
    // The default ease adds 0.75 * 4 = 3. A float could not tell these numbers apart, so whole
    // numbers must not pass through one.
    EXPECT_EQ(count, 2'000'000'004);
}

TEST_F(Tweening, EndsWithoutCompletingWhenKilledOrWithItsTarget) {
    auto& other = SceneObject::Create("Other");
    const auto byHandle = Fade(1, 1).OnComplete(Count());
    const auto byTarget = Tweens::LocalPosition(object, UP, 1).WithEase(Ease::Linear).OnComplete(Count());
    const auto inSequence = Tweens::Scale(object, 2, 1).OnComplete(Count());
    Sequence(other).Append(inSequence);
    const auto orphan = Tweens::Scale(other, 2, 1).OnComplete(Count());
    StepSeconds(0.5);
    byHandle.Kill();
    // Also reaches the scale tween inside a sequence that belongs to the other object, since the
    // tween's own target counts.
    Tween::KillAll(object);
    EXPECT_TRUE(byTarget.IsDone() && inSequence.IsDone());
    EXPECT_FALSE(orphan.IsDone());
    other.Destroy();
    StepSeconds(1);
    EXPECT_TRUE(orphan.IsDone());
    EXPECT_NEAR(panel.alpha, 0.5f, ROUNDING);
    EXPECT_THAT(object.transform.LocalPosition(), IsNear(UP * 0.5f));
    EXPECT_EQ(completions, 0);
}

TEST_F(Tweening, ASequenceAppendsJoinsAndHolds) {
    Sequence(object)
        .Append(Tweens::LocalPosition(object, RIGHT, 2).WithEase(Ease::Linear))
        .Join(Fade(1, 1).OnComplete(Count()))
        .Hold(1)
        .Append(Fade(0, 1))
        .OnComplete(Count());
    // The move runs from 0 to 2 with the fade joined at its start, the hold lasts until 3 and the
    // last fade until 4.
    StepSeconds(1);
    EXPECT_THAT(object.transform.LocalPosition(), IsNear(RIGHT * 0.5f));
    EXPECT_EQ(completions, 1);
    StepSeconds(2.25);
    // At 3.25 the last fade is a quarter done. It starts from the 1 found when its turn comes, not
    // from the 0 at the time it was made.
    EXPECT_NEAR(panel.alpha, 0.75f, ROUNDING);
    StepSeconds(0.75);
    EXPECT_EQ(panel.alpha, 0);
    EXPECT_EQ(completions, 2);
}

TEST_F(Tweening, ALoopKeepsItsBeatUntilKilled) {
    // An empty loop has no length, and stepping it must still come to an end.
    Sequence(object).Loop();
    const Tween loop = Sequence(object).Append(Fade(1, 0.5f).OnComplete(Count())).Hold(0.01f).Loop();
    // A round takes 0.51, so ten take 5.1 and 0.25 remains, half of the eleventh fade. Losing the
    // rest of a frame at each restart would shift this.
    StepSeconds(5.35);
    EXPECT_NEAR(panel.alpha, 0.5f, ROUNDING);
    loop.Kill();
    StepSeconds(1);
    EXPECT_NEAR(panel.alpha, 0.5f, ROUNDING);
    EXPECT_EQ(completions, 10);
}

TEST_F(Tweening, CallbacksMayKillStartAndFail) {
    const LogCapture log;
    Tween self;
    // Kills itself from its own setter, so it must not complete although it has no duration. The
    // lambda needs self declared beforehand.
    self = Tweens::Value(object, 0.0f, 1, 0, [&](float) { self.Kill(); }).OnComplete(Count());
    Tweens::Value(object, 0.0f, 1, 1, [](float) { throw std::domain_error("no"); }).OnComplete(Count());
    // Adds a hundred tweens while tweens are being updated. They first act in a later frame, so
    // alpha is still 1 after this one.
    Fade(1, 0).OnComplete([&] {
        for (int i = 0; i < 100; ++i) Fade(0, 0);
    });
    StepFrames();
    EXPECT_EQ(panel.alpha, 1);
    StepSeconds(1);
    EXPECT_EQ(panel.alpha, 0);
    EXPECT_EQ(completions, 0);
    // Exactly one line although more frames follow: a tween whose setter throws is ended, not
    // tried again.
    EXPECT_THAT(log.Lines(), ElementsAre("Tween: no"));
}

// Takes the tween by value, so the coroutine keeps its own handle while suspended.
Routine Await(Tween tween) { co_await tween; }

TEST_F(Tweening, ARoutineWaitsUntilItIsDoneEitherWay) {
    const auto endless = Fade(1, 100);
    const auto afterKill = Routines::Start(Await(endless));
    const auto afterEnd = Routines::Start(Await(Fade(1, 0.5f)));
    StepSeconds(0.4);
    EXPECT_FALSE(afterKill.IsDone() || afterEnd.IsDone());
    endless.Kill();
    StepSeconds(0.15);
    EXPECT_TRUE(afterKill.IsDone() && afterEnd.IsDone());
}

}  // namespace
}  // namespace selvik
