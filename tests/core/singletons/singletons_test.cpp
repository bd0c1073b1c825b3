/*
 * Checks three ways to share one object: a component found in or added to the scene, a plain
 * object that can be cleared, and data tied to the life of a scene. They differ in what ends them,
 * so the tests change the scene or clear the object and look at what is left.
 */
#include <gmock/gmock.h>

#include "core/singletons/clearable_singleton.h"
#include "core/singletons/live_scene_singleton.h"
#include "core/singletons/singleton_component.h"
#include "platform/scene/scenes.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace selvik {
namespace {

using namespace testing;

class Manager : public SingletonComponent<Manager> {};

struct Cache : ClearableBaseSingleton<Cache> {
    int coins = 0;
};

struct Tally : LiveSceneSingletonData {
    int hearts = 0;
};
class TallyHolder : public LiveSceneSingletonBase<Tally> {};

// Loads an empty scene alone, which takes the current scene and its objects away.
void ChangeScene() {
    Scenes::Provide("Next", [] { return std::make_shared<Template>("Next"); });
    Scenes::LoadNow("Next", Scenes::Mode::Alone);
}

TEST(SingletonComponent, OneFromASceneGoesWithItAndOneMadeOnDemandPersists) {
    const Ref inScene = SceneObject::Create("Host").AddComponent<Manager>();
    EXPECT_EQ(&Manager::Instance(), inScene.Get());
    ChangeScene();
    EXPECT_FALSE(inScene);

    // No Manager is left, so this call makes one, on an object named after the type. Unlike the
    // one placed in a scene, it survives the next change.
    const Ref made = Manager::Instance();
    EXPECT_EQ(made->Owner().Name(), FullTypeName(typeid(Manager)));
    ChangeScene();
    EXPECT_EQ(&Manager::Instance(), made.Get());
    EXPECT_THAT(FindComponents<Manager>(), SizeIs(1));
}

TEST(SingletonComponent, ASecondOneIsRemovedAndItsObjectStays) {
    const LogCapture log;
    const Ref first = SceneObject::Create("First").AddComponent<Manager>();
    // Copying the object copies its Manager too. After a frame only the extra component is gone,
    // the copied object remains, and the log line names the object that holds the first.
    const Ref copy = first->Owner().Instantiate();
    StepFrames();
    EXPECT_EQ(copy->GetComponent<Manager>(), nullptr);
    EXPECT_EQ(&Manager::Instance(), first.Get());
    EXPECT_THAT(log.Lines(), ElementsAre(AllOf(HasSubstr("Manager"), EndsWith("First です."))));
}

TEST(ClearableSingleton, StartsAfreshAfterClearingWhileAHolderKeepsTheOldOne) {
    Cache::Instance().coins = 5;
    // Shares ownership, so Clear drops only the singleton's own hold; the next Instance() starts
    // with 0 coins while this one keeps its 5.
    const auto held = Cache::Shared();
    Cache::Clear();
    EXPECT_EQ(Cache::Instance().coins, 0);
    EXPECT_EQ(held->coins, 5);
}

TEST(LiveSceneSingleton, HoldsTheLatestDataUntilItsSceneGoes) {
    const LogCapture log;
    EXPECT_EQ(TallyHolder::Data(), nullptr);

    const Ref earlier = TallyHolder::Create<TallyHolder>();
    const auto tally = std::make_shared<Tally>();
    // The newer holder wins although the earlier one stays in the scene.
    EXPECT_EQ(TallyHolder::Create<TallyHolder>(tally).Owner().Name(), "TallyHolder");
    StepFrames();
    EXPECT_EQ(TallyHolder::Data(), tally.get());
    EXPECT_TRUE(earlier);

    ChangeScene();
    EXPECT_EQ(TallyHolder::Data(), nullptr);
    // One line for each of the two calls that found no holder; the successful call between them
    // adds none.
    EXPECT_THAT(log.Lines(), AllOf(SizeIs(2), Each(HasSubstr("シーン上にObjectがありません！"))));
}

}  // namespace
}  // namespace selvik
