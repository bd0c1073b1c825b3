/*
 * Follows scene changes of SelvikSceneManager through a controller that logs each stage together
 * with whether UI input was on. Hooks and Initialize run with input off; once they are through,
 * the change is reported as loaded and AfterInitialize starts with input on. Tests start a change,
 * step frames until its routine is done, and compare the log or the list of loaded scenes. Changes
 * that overlap, fail or lose their controller must still let the next one run.
 */
#include "core/scenes/scene_manager.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "core/app/application_initializer.h"
#include "core/loading/loading_director.h"
#include "core/registry.h"
#include "platform/registry.h"
#include "platform/scene/scenes.h"
#include "platform/scene/search.h"
#include "platform/ui/pointer.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace selvik {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Global, because controllers are made from the scene files and a test has no chance to hand them
// a log.
std::vector<std::string> events;

void Note(std::string_view what) { events.push_back(fmt::format("{} {}", what, UiInput::IsEnabled() ? "on" : "off")); }

struct Visit {
    std::string scene;
    bool fails = false;
};

class RoomController final : public BaseSceneController {
public:
    // The scene is chosen by the parameter, so one controller class serves several scenes. A
    // parameter that holds no Visit fails here, which one of the failure cases uses.
    static std::string SceneName(const IParam& param) { return param.Get<Visit>().scene; }

    Routine Initialize(IParam param) override {
        Note("initialize " + Owner().GetScene()->Name());
        // Spreads initialization over several frames, which gives tests time to step in before it
        // ends.
        co_await Frames(3);
        if (param.Get<Visit>().fails) throw std::runtime_error("no seats");
        Note("initialized");
    }
    Routine AfterInitialize(IParam) override {
        Note("after");
        // Much longer than a change takes. Logs that end with "after on" show that a change is
        // done without waiting for this routine.
        co_await Frames(100);
        Note("after ended");
    }
};

class SceneChange : public testing::Test {
protected:
    SceneChange() {
        RegisterPlatform();
        RegisterCore();
        ComponentRegistry::Add<RoomController>();
        AssetStore::BuiltIn().Mount(FilesInMemory({{"Scenes/Hall.yaml", "children: [{RoomController: {}}]"},
                                                   {"Scenes/Foyer.yaml", "children: [{RoomController: {}}]"},
                                                   {"Scenes/Extra.yaml", "children: []"}}));
        // Foyer becomes the active scene and Extra lies beside it without a controller. The
        // component has to be registered first, since Foyer's file names it.
        Scenes::LoadNow("Foyer", Scenes::Mode::Alone);
        Scenes::LoadNow("Extra", Scenes::Mode::Added);
    }

    static std::vector<std::string> Loaded() {
        std::vector<std::string> names;
        for (const auto* scene : Scenes::All()) names.push_back(scene->Name());
        return names;
    }
    static void Finish(const RoutineHandle& change) {
        ASSERT_TRUE(StepUntil([&] { return change.IsDone(); }));
    }

    SelvikSceneManager& manager = SelvikSceneManager::Instance();
};

TEST_F(SceneChange, RunsItsStagesInOrderWithInputOffUntilTheControllerIsReady) {
    // Hooks run in the order they were registered and after loading. The first already finds Hall
    // alone, because the change below passes true and so clears the other scenes.
    manager.RegisterHookOfInitialize([] { Note(fmt::format("hook in {}", fmt::join(Loaded(), "+"))); });
    manager.RegisterHookOfInitialize([] { Note("second hook"); });
    const auto change = manager.ChangeScene<RoomController>(Visit{"Hall"}, true, [] { Note("loaded"); });
    // Input goes off within the call itself, before a frame has passed, so no tap can slip in
    // between.
    EXPECT_FALSE(UiInput::IsEnabled());
    Finish(change);
    EXPECT_THAT(events, ElementsAre("hook in Hall off", "second hook off", "initialize Hall off", "initialized off",
                                    "loaded on", "after on"));
}

TEST_F(SceneChange, WithoutClearingReplacesOnlyTheActiveSceneEvenByItsNamesake) {
    // Old and new scene share a name, so only a Ref to the old object can show that it was really
    // replaced.
    const Ref old = Scenes::Active();
    Finish(manager.ChangeScene<RoomController>(Visit{"Foyer"}));
    EXPECT_FALSE(old);
    EXPECT_THAT(Loaded(), ElementsAre("Extra", "Foyer"));
    EXPECT_EQ(Scenes::Active().Name(), "Foyer");
    EXPECT_THAT(events, testing::Contains("initialized off"));
}

TEST_F(SceneChange, AskedForDuringAnotherWaitsItsTurn) {
    manager.ChangeScene<RoomController>(Visit{"Hall"});
    // After one frame the change to Hall is under way. The log must then show all its stages
    // before the first one of Foyer.
    StepFrames();
    Finish(manager.ChangeScene<RoomController>(Visit{"Foyer"}));
    EXPECT_THAT(events, ElementsAre("initialize Hall off", "initialized off", "after on", "initialize Foyer off",
                                    "initialized off", "after on"));
    EXPECT_THAT(Loaded(), ElementsAre("Extra", "Foyer"));
}

TEST_F(SceneChange, ThatFailsGivesTheScreenBackAndLetsTheNextOneRun) {
    auto& overlay = ApplicationInitializer::InstantiateObject("Loading/LoadingDirector");
    // Each case fails at another point: a scene that does not exist, one without the controller,
    // an Initialize that throws, and a parameter of the wrong type.
    const std::pair<IParam, const char*> cases[] = {{Visit{"Nowhere"}, "no scene \"Nowhere\""},
                                                    {Visit{"Extra"}, "lacks its controller"},
                                                    {Visit{"Hall", true}, "no seats"},
                                                    {nullptr, "Visit"}};
    for (const auto& [param, error] : cases) {
        const LogCapture log;
        // Raised as if a caller had covered the screen for the change. A failed change has to take
        // it down again, or the user would be left with a black screen.
        LoadingDirector::Instance().ShowBlackLoading();
        Finish(manager.ChangeScene<RoomController>(param, false, [] { ADD_FAILURE() << "reported as loaded"; }));
        EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr(error)));
        EXPECT_TRUE(UiInput::IsEnabled()) << error;
        EXPECT_FALSE(overlay.Find("Black")->IsActive()) << error;
    }
    Finish(manager.ChangeScene<RoomController>(Visit{"Hall"}));
    EXPECT_EQ(events.back(), "after on");
}

TEST_F(SceneChange, EndsEvenWhenItsControllerIsDestroyedWhileItInitializes) {
    const auto change = manager.ChangeScene<RoomController>(Visit{"Hall"}, true);
    ASSERT_TRUE(StepUntil([] { return !events.empty(); }));
    // The log's first entry shows that Initialize has begun, so the controller goes while the
    // change is waiting for it. The change must still finish, turn input on and leave the way open
    // for the next.
    FindComponent<RoomController>()->Owner().Destroy();
    Finish(change);
    EXPECT_TRUE(UiInput::IsEnabled());
    Finish(manager.ChangeScene<RoomController>(Visit{"Foyer"}));
    EXPECT_EQ(events.back(), "after on");
}

TEST_F(SceneChange, AnAddedSceneIsActivatedByItsFileName) {
    // The scene's name is the last part of the path without its extension, here "Hall"; activating
    // it by the full path would find nothing. The scenes already loaded stay.
    Finish(manager.StartRoutine(manager.AddSceneAndActive("Venues/Summer/Hall.yaml")));
    EXPECT_THAT(Loaded(), ElementsAre("Foyer", "Extra", "Hall"));
    EXPECT_EQ(Scenes::Active().Name(), "Hall");
}

}  // namespace
}  // namespace selvik
