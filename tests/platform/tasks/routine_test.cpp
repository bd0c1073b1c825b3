/*
 * Follows routines through starting, waiting, failing and being stopped by the end of their owner.
 * The small coroutines write into one shared trace, and the tests compare that trace with the
 * expected order of events. Host supplies a component that routines can belong to, and its Tick
 * also uses the object's own data after each wait. That makes it matter whether the object still
 * exists when a routine resumes.
 */
#include <gmock/gmock.h>

#include "platform/scene/scene_object.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace selvik {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Some tests compare the whole trace without clearing it first, so they need to begin with it
// empty.
std::vector<std::string> trace;

// Lives inside a coroutine, so its entry marks the moment when the coroutine's frame is destroyed,
// even if the body never ran to an end.
struct Cleanup {
    ~Cleanup() { trace.push_back("cleaned"); }
};

// Three frames is the case that fails; any other count is returned as the answer.
Task<int> AnswerAfter(int frames) {
    co_await Frames(frames);
    if (frames == 3) throw std::runtime_error("three");
    co_return frames;
}

Routine Ask(int frames) { trace.push_back(std::to_string(co_await AnswerAfter(frames))); }

// Records how an awaited thing ended. It is taken by value, so that the coroutine frame keeps it
// alive through the wait.
template <class Awaitable>
Routine Observe(Awaitable awaited) {
    try {
        co_await awaited;
        trace.push_back("ended");
    } catch (const std::exception& error) {
        trace.push_back(error.what());
    }
}

class Host : public Component {
public:
    Routine Tick(std::function<void()> act) {
        const Cleanup cleanup;
        while (true) {
            act();
            // Reads a member after the action and after every wait, which is valid only while the
            // host exists.
            trace.push_back(word);
            co_await NextFrame();
        }
    }

private:
    std::string word = "tick";
};

Host& NewHost() { return SceneObject::Create("Host").AddComponent<Host>(); }

TEST(Routine, RunsToItsFirstWaitAndNestedCallsCostNoFrame) {
    auto& host = NewHost();
    // A wait of zero frames inside a nested task costs nothing, so the routine is done before
    // StartRoutine returns.
    EXPECT_TRUE(host.StartRoutine(Ask(0)).IsDone());
    // The waiter is older than the routine that it waits for, and still goes on in the same frame.
    RoutineHandle later;
    // The lambda has parameters and no captures on purpose: the closure is gone after this
    // statement, while parameters are copied into the coroutine frame.
    host.StartRoutine([](Ref<Host> owner, RoutineHandle* handle) -> Routine {
        co_await NextFrame();
        *handle = owner->StartRoutine(Ask(1));
        co_await Observe(*handle);
    }(host, &later));
    // In the first frame the waiter starts Ask(1), and in the second Ask(1) ends. The waiter must
    // notice within that same frame, although its turn would normally come earlier.
    StepFrames();
    EXPECT_THAT(trace, ElementsAre("0"));
    StepFrames();
    EXPECT_THAT(trace, ElementsAre("0", "1", "ended"));
}

TEST(Routine, WaitsForTimeAndConditions) {
    auto& host = NewHost();
    const auto second = host.StartRoutine(Observe(Seconds(1)));
    StepFrames(59);
    EXPECT_FALSE(second.IsDone());
    StepFrames();
    EXPECT_TRUE(second.IsDone());

    trace.clear();
    const Ref watched = SceneObject::Create("Watched");
    host.StartRoutine(Observe(Until([] { return true; })));
    // The condition uses an object that is destroyed before the next frame. The error it throws
    // then goes to the awaiting routine and does not leave it waiting for good.
    host.StartRoutine(Observe(Until([watched] { return !watched->IsActive(); })));
    watched->Destroy();
    StepFrames(2);
    EXPECT_THAT(trace, ElementsAre("ended", HasSubstr("SceneObject is missing")));
}

TEST(Routine, AnErrorGoesToTheWaiterOrElseToTheLog) {
    const LogCapture log;
    auto& host = NewHost();
    // The waiter catches the error, so nothing is logged. The same routine started below without a
    // waiter must put its error in the log.
    host.StartRoutine(Observe(host.StartRoutine(Ask(3))));
    StepFrames(3);
    EXPECT_THAT(trace, ElementsAre("three"));
    EXPECT_THAT(log.Lines(), ElementsAre());

    host.StartRoutine(Ask(3));
    host.StartRoutine(Ask(4));
    StepFrames(4);
    EXPECT_THAT(trace, ElementsAre("three", "4"));
    EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("three")));
}

TEST(Routine, OneThatEndsItsOwnOwnerRunsToItsNextWaitAndReleasesItsWaiters) {
    // Four ways to end a routine from inside, by way of its object or its component.
    const std::function<void(Host&)> endings[] = {
        [](Host& host) { host.Owner().Destroy(); },
        [](Host& host) { host.Destroy(); },
        [](Host& host) { host.Owner().SetActive(false); },
        [](Host& host) { host.StopAllRoutines(); },
    };
    for (const auto& end : endings) {
        trace.clear();
        auto& host = NewHost();
        const auto routine = host.StartRoutine(host.Tick([&] {
            // The trace is empty on the first call, so the ending happens on the second, while the
            // routine itself is running. It still writes its "tick" and reaches the next wait;
            // then its locals are destroyed and the waiter is released.
            if (!trace.empty()) end(host);
        }));
        Routines::Start(Observe(routine));
        StepFrames(4);
        EXPECT_THAT(trace, ElementsAre("tick", "tick", "cleaned", "ended"));
    }
}

TEST(Routine, GoesOnWhileDisabledButDoesNotStartWhileInactive) {
    auto& host = NewHost();
    host.SetEnabled(false);
    host.StartRoutine(Ask(1));
    StepFrames();
    host.Owner().SetActive(false);
    // Disabling the component did not stop a routine, but on an inactive object a new one is
    // refused: its handle is done at once and no "0" appears in the trace.
    EXPECT_TRUE(host.StartRoutine(Ask(0)).IsDone());
    EXPECT_THAT(trace, ElementsAre("1"));
}

TEST(Routine, AMethodRunElsewhereNeverResumesOnItsDestroyedObject) {
    auto& runner = NewHost();
    auto& doomed = NewHost();
    const auto direct = runner.StartRoutine(doomed.Tick([] {}));
    runner.StartRoutine(Observe(doomed.Tick([] {})));
    // Calling the method only creates the coroutine; none of its body runs until something starts
    // or awaits it.
    auto notYetBegun = doomed.Tick([] {});
    doomed.Owner().Destroy();
    StepFrames();

    trace.clear();
    StepFrames();
    // The body had not begun, so it has no Cleanup to destroy. That is why there are two "cleaned"
    // entries, from the routines that were running, but two "destroyed" errors, from the two that
    // were awaited.
    runner.StartRoutine(Observe(std::move(notYetBegun)));
    EXPECT_TRUE(direct.IsDone());
    EXPECT_THAT(trace, ElementsAre("cleaned", "cleaned", HasSubstr("destroyed"), HasSubstr("destroyed")));
}

}  // namespace
}  // namespace selvik
