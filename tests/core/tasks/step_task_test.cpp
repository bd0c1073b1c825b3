/*
 * Checks how a task that runs on behalf of a component hands out its result, its error or its
 * cancellation, frame by frame. After ends a given number of frames later with a value or a throw,
 * and Doubled awaits such a task, so the tests can follow an outcome from the inner task to the
 * outer one.
 */
#include "core/tasks/step_task.h"

#include <gmock/gmock.h>

#include "platform/scene/scene_object.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace selvik {
namespace {

Task<int> After(int frames, int value) {
    co_await Frames(frames);
    if (value < 0) throw std::domain_error("negative");
    co_return value;
}

Task<int> Doubled(StepTask<int> inner) { co_return 2 * co_await inner; }

struct StepTasks : testing::Test {
    Component& owner = SceneObject::Create("Owner").AddComponent<Component>();
    LogCapture log;
};

TEST_F(StepTasks, KeepTheirResultAndPassItOnInTheSameFrame) {
    EXPECT_EQ(RunStepTask(owner, After(0, 7)).Value(), 7);

    const auto task = RunStepTask(owner, Doubled(RunStepTask(owner, After(2, 4))));
    StepFrames();
    // The inner task needs two frames, so after one the outer value is still the default 0. The
    // second frame finishes both and gives 2 * 4 = 8.
    EXPECT_EQ(task.Value(), 0);
    StepFrames();
    EXPECT_EQ(task.Value(), 8);
    task.Cancel();
    StepFrames();
    EXPECT_EQ(task.Value(), 8);
}

TEST_F(StepTasks, KeepAnErrorForWhoeverReadsTheValue) {
    const auto inner = RunStepTask(owner, After(2, -1));
    const auto outer = RunStepTask(owner, Doubled(inner));
    StepFrames(2);
    EXPECT_TRUE(outer.Wait().IsDone());
    EXPECT_THROW(inner.Value(), std::domain_error);
    EXPECT_THROW(outer.Value(), std::domain_error);
    // The error waits in the tasks for a reader, so it is not logged as well.
    EXPECT_THAT(log.Lines(), testing::IsEmpty());
}

TEST_F(StepTasks, AreCancelledOnlyWhenWhatTheyWaitForHasEnded) {
    const auto inner = RunStepTask(owner, After(3, 1));
    const auto outer = RunStepTask(owner, Doubled(inner));
    outer.Cancel();
    StepFrames(2);
    EXPECT_FALSE(outer.Wait().IsDone());
    // The cancelled outer task still waits for the inner one, which needs 3 frames and has had 2.
    // Until that ends, a read gives 0 and does not throw.
    EXPECT_EQ(outer.Value(), 0);
    StepFrames();
    EXPECT_EQ(inner.Value(), 1);
    EXPECT_THROW(outer.Value(), StepTaskCancelledException);
}

TEST_F(StepTasks, StopWithTheirOwnerWithNeitherResultNorError) {
    const auto task = RunStepTask(owner, After(2, 1));
    owner.Owner().Destroy();
    StepFrames(3);
    EXPECT_TRUE(task.Wait().IsDone());
    EXPECT_EQ(task.Value(), 0);
}

}  // namespace
}  // namespace selvik
