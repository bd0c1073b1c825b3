/*
 * Builds small scenes from components that write the hooks they receive into one shared list, then
 * compares that list with the exact order expected. Adding components, and switching or moving
 * objects, writes its entries at once; starts, updates and the end of destroyed objects come when
 * StepFrames or Frame::Shutdown runs. The list is shared by the tests, so TakeTrace empties it as
 * it reads, and entries caused by setup have to be taken before the part being checked.
 */
#include <gmock/gmock.h>

#include "platform/scene/frame.h"
#include "platform/scene/search.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace selvik {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::vector<std::string> trace;

std::vector<std::string> TakeTrace() { return std::exchange(trace, {}); }

/// Records its hooks, and runs `act` inside the one named `when`.
class Probe : public Component {
public:
    explicit Probe(std::string when = "", std::function<void(Probe&)> act = {})
        : when(std::move(when)), act(std::move(act)) {}

private:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnPause(bool isPaused) override { Note(isPaused ? "pause" : "resume"); }
    void OnQuit() override { Note("quit"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    // The entry is written before `act` runs, so whatever `act` sets off is listed after the hook
    // that caused it, even if `act` throws.
    void Note(const std::string& hook) {
        trace.push_back(Owner().Name() + " " + hook);
        if (hook == when) act(*this);
    }

    std::string when;
    std::function<void(Probe&)> act;
};

template <int ORDER>
class Late : public Component {
public:
    // Lower values get their late update first: -5 comes before 5 in the first test although 5 was
    // added earlier.
    static constexpr int LATE_ORDER = ORDER;

protected:
    void OnFixedUpdate() override { trace.push_back("fixed"); }
    void OnLateUpdate() override { trace.push_back("late " + std::to_string(ORDER)); }
};

// Suspends before it writes anything, so its entry appears in the next frame, after the updates
// and before the animation phase.
Routine NoteNextFrame() {
    co_await NextFrame();
    trace.push_back("routine");
}

TEST(Lifecycle, AFrameRunsInItsOrder) {
    StepFrames();
    auto& object = SceneObject::Create("a");
    object.AddComponent<Late<5>>();
    object.AddComponent<Late<-5>>();
    object.AddComponent<Probe>().StartRoutine(NoteNextFrame());
    // Dropping the handle that On returns does not end the subscription, as the "draw" entry below
    // shows; Dispose does, so "disposed" must not appear.
    Frame::On(Frame::Phase::Draw, [] { trace.push_back("draw"); });
    Frame::On(Frame::Phase::Animation, [] { trace.push_back("animation"); });
    Frame::On(Frame::Phase::Input, [] { trace.push_back("disposed"); }).Dispose();
    EXPECT_THAT(TakeTrace(), ElementsAre("a create", "a enable"));

    StepFrames();
    // The two "fixed" entries are one fixed step reaching both Late components, not two steps.
    EXPECT_THAT(TakeTrace(), ElementsAre("a start", "fixed", "fixed", "a update", "routine", "animation", "late -5",
                                         "late 5", "draw"));
    Frame::SetPaused(true);
    // Asking for the pause a second time must not send the hook again: one "a pause" is expected.
    Frame::SetPaused(true);
    Frame::SetPaused(false);
    Frame::Shutdown();
    EXPECT_THAT(TakeTrace(), ElementsAre("a pause", "a resume", "a quit", "a disable", "a destroy"));
}

TEST(Lifecycle, OnlyOverriddenHooksAreListed) {
    struct Plain : Component {};
    struct Heir : Probe {};
    EXPECT_EQ(Component::TypeOf<Plain>().hooks, 0u);
    // Heir declares no hook itself, so its bits come from Probe's overrides. Probe overrides eight
    // hooks but only three bits are set: the mask leaves the others out. Late's two hooks take the
    // remaining two of the five bits.
    EXPECT_EQ(Component::TypeOf<Heir>().hooks, 0b11010u);
    EXPECT_EQ(Component::TypeOf<Late<1>>().hooks, 0b00101u);
}

TEST(Lifecycle, ActivityFollowsTheAncestorsAndStartComesOnce) {
    auto& parent = SceneObject::Create("parent");
    parent.SetActive(false);
    auto& child = SceneObject::Create("b", &parent);
    child.AddComponent<Probe>();
    StepFrames();
    EXPECT_THAT(TakeTrace(), ElementsAre("b create"));

    parent.SetActive(true);
    StepFrames();
    // Switching the parent off disables the child, and detaching the child enables it again, since
    // no inactive ancestor is left. The following step brings an update but no second start.
    parent.SetActive(false);
    child.SetParent(nullptr);
    StepFrames();
    EXPECT_THAT(TakeTrace(), ElementsAre("b enable", "b start", "b update", "b disable", "b enable", "b update"));
}

// A hook that switches another branch while its own branch is being switched: every component of both hears
// once, in order, however often it happens.
TEST(Lifecycle, AHookMaySwitchAnotherBranchWhileItsOwnIsSwitched) {
    auto& other = SceneObject::Create("other");
    other.SetActive(false);
    SceneObject::Create("x", &other).AddComponent<Probe>();
    auto& branch = SceneObject::Create("branch");
    branch.SetActive(false);
    // This switches `other` while `branch` still has its child c to enable, which is why "x
    // enable" falls between "branch enable" and "c enable".
    branch.AddComponent<Probe>("enable", [&](Probe&) { other.SetActive(true); });
    SceneObject::Create("c", &branch).AddComponent<Probe>("disable", [&](Probe&) { other.SetActive(false); });
    TakeTrace();
    for (int i = 0; i < 3; ++i) {
        branch.SetActive(true);
        branch.SetActive(false);
        EXPECT_THAT(TakeTrace(),
                    ElementsAre("branch enable", "x enable", "c enable", "branch disable", "c disable", "x disable"));
    }
}

TEST(Lifecycle, DestructionWaitsForTheEndOfTheFrameAndCanBeEscaped) {
    const Ref object = SceneObject::Create("a");
    const Ref probe = object->AddComponent<Probe>();
    const Ref saved = SceneObject::Create("saved", object.Get());
    Subscription([] { trace.push_back("disposed"); }).AddTo(*probe);
    StepFrames();
    TakeTrace();

    object->Destroy();
    // Leaving the doomed parent before the frame ends is enough to survive it.
    saved->SetParent(nullptr);
    EXPECT_EQ(FindComponent<Probe>(), probe.Get());
    StepFrames();
    // There is no "a update": once Destroy has been called the object gets no further update,
    // although the search above still finds its component.
    EXPECT_THAT(TakeTrace(), ElementsAre("a disable", "a destroy", "disposed"));
    EXPECT_TRUE(saved);
    EXPECT_EQ(FindObject("a"), nullptr);

    // New objects take over the slots of the old ones, which must not revive their references.
    SceneObject::Create("new").AddComponent<Probe>();
    EXPECT_FALSE(object || probe);
    EXPECT_THROW(object->Name(), MissingObjectError);
}

TEST(Lifecycle, HooksMayAddAndDestroyObjectsDuringTheWalk) {
    Ref<SceneObject> victim;
    // `victim` is captured by reference and is still unset here; it is assigned below, before the
    // first step can run this hook.
    SceneObject::Create("a").AddComponent<Probe>("update", [&](Probe& self) {
        victim->Destroy();
        self.Destroy();
        // The fillers are disabled and so trace nothing, but they add a hundred components while
        // the updates are being walked.
        for (int i = 0; i < 100; ++i) SceneObject::Create("filler").AddComponent<Late<0>>().SetEnabled(false);
        SceneObject::Create("c").AddComponent<Probe>();
    });
    victim = SceneObject::Create("b");
    victim->AddComponent<Probe>("destroy", [](Probe& self) {
        SceneObject::Create("d", &self.Owner()).AddComponent<Probe>();
        FindObject("c")->Destroy();
    });
    TakeTrace();

    StepFrames(2);
    // b is destroyed by a before its turn, so it never updates. c starts in the frame that created
    // it. d, created under an object already being destroyed, gets create and destroy but neither
    // enable nor start.
    EXPECT_THAT(TakeTrace(),
                ElementsAre("a start", "b start", "a update", "c create", "c enable", "c start", "a disable",
                            "a destroy", "b disable", "b destroy", "d create", "d destroy", "c disable", "c destroy"));
    EXPECT_TRUE(FindComponents<Probe>(Inactive::Include).empty());
}

TEST(Lifecycle, AnErrorEndsOnlyItsOwnHook) {
    const LogCapture log;
    SceneObject::Create("a").AddComponent<Probe>("update", [](Probe&) { throw std::runtime_error("broken"); });
    SceneObject::Create("b").AddComponent<Probe>();
    StepFrames();
    TakeTrace();
    // A second step shows that the throwing component is not switched off: a is updated again, and
    // b after it.
    StepFrames();
    EXPECT_THAT(TakeTrace(), ElementsAre("a update", "b update"));
    EXPECT_THAT(log.Lines().at(0), HasSubstr("Probe on \"a\": broken"));
}

}  // namespace
}  // namespace selvik
