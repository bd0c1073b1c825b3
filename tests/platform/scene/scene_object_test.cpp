/*
 * Checks how the object tree determines world poses, search order and the lifetime of scenes. The
 * transform and search tests build their trees by hand and compare poses, or the names of found
 * objects joined into one string. The scene tests mount small YAML files held in memory and begin
 * with scene "One" loaded; Load and Unload take effect when a frame is stepped, while LoadNow is
 * finished when it returns.
 */
#include "platform/scene/scenes.h"
#include "platform/scene/search.h"
#include "support/frames.h"
#include "support/near.h"

namespace selvik {
namespace {

using testing::ElementsAre;

// Not derived from Component, so finding it shows that searches work by interface. The virtual
// destructor makes it polymorphic, which the dynamic_cast in Names needs to cross over to
// Component.
struct IMarked {
    virtual ~IMarked() = default;
};
struct Round : Component, IMarked {};
struct Square : Component, IMarked {};

std::string Names(const std::vector<IMarked*>& found) {
    std::string names;
    for (auto* marked : found) names += dynamic_cast<Component&>(*marked).Owner().Name();
    return names;
}

TEST(Transform, WorldPosesFollowTheirAncestors) {
    auto& top = SceneObject::Create("top");
    auto& leaf = SceneObject::Create("leaf", &SceneObject::Create("middle", &top));
    leaf.transform.SetLocalPosition(FORWARD);
    EXPECT_THAT(leaf.transform.Position(), IsNear(FORWARD));

    top.transform.SetLocalPosition(UP);
    top.transform.SetLocalRotation(FromEuler({0, 90, 0}));
    top.transform.SetLocalScale(Vec3(2));
    // The leaf's (0, 0, 1) is doubled to (0, 0, 2), turned 90 degrees to (2, 0, 0), then raised by
    // one to (2, 1, 0).
    EXPECT_THAT(leaf.transform.Position(), IsNear(Vec3(2, 1, 0)));
    EXPECT_THAT(leaf.transform.InverseTransformPoint(leaf.transform.TransformPoint({1, 2, 3})), IsNear(Vec3(1, 2, 3)));

    // Detaching keeps the world pose by rewriting the local one, so moving the old parent
    // afterwards has no effect.
    leaf.SetParent(nullptr);
    top.transform.SetLocalPosition({5, 5, 5});
    EXPECT_THAT(leaf.transform.LocalPosition(), IsNear(Vec3(2, 1, 0)));
    EXPECT_THAT(leaf.transform.LocalScale(), IsNear(Vec3(2)));
    EXPECT_THAT(leaf.transform.Forward(), IsNear(RIGHT));

    // A scale of zero cannot be inverted, so no local position could keep the world pose; zero is
    // expected instead of infinities or NaN.
    top.transform.SetLocalScale(Vec3(0));
    leaf.SetParent(&top);
    EXPECT_THAT(leaf.transform.LocalPosition(), IsNear(Vec3(0)));
    EXPECT_THROW(top.SetParent(&leaf), std::logic_error);
}

TEST(Search, GoesDepthFirstInChildOrderWhateverTheOrderOfCreation) {
    auto& kept = SceneObject::Create("p");
    kept.MakePersistent();
    auto& a = SceneObject::Create("a");
    auto& d = SceneObject::Create("d");
    auto& c = SceneObject::Create("c", &a);
    auto& b = SceneObject::Create("b", &a);
    for (auto* object : {&kept, &d, &c}) object->AddComponent<Round>();
    // Disabled components are still found below. Inactive concerns objects that are switched off,
    // not components.
    for (auto* object : {&b, &a}) object->AddComponent<Square>().SetEnabled(false);
    b.SetSiblingIndex(0);
    // b precedes c because of its sibling index, and the persistent p comes last although it was
    // created first.
    EXPECT_EQ(Names(FindComponents<IMarked>()), "abcdp");
    EXPECT_EQ(&FindComponent<Round>()->Owner(), &c);

    b.SetActive(false);
    // An index beyond the end means the last place among the scene's roots, still ahead of the
    // persistent p.
    a.SetSiblingIndex(99);
    EXPECT_EQ(Names(FindComponents<IMarked>()), "dacp");
    EXPECT_EQ(Names(a.GetComponentsInChildren<IMarked>()), "ac");
    EXPECT_EQ(Names(FindComponents<IMarked>(Inactive::Include)), "dabcp");

    for (auto* object : {&c, &b, &d}) object->SetTag("Avatar");
    c.SetName("d");
    // b carries the tag too but is inactive, so it is left out.
    EXPECT_THAT(FindObjectsWithTag("Avatar"), ElementsAre(&d, &c));
    EXPECT_EQ(FindObject("d"), &d);
    EXPECT_EQ(FindObject("c"), nullptr);
}

TEST(SceneObject, AWalkVisitsEveryChildWhileTheyAreMovedAway) {
    auto& from = SceneObject::Create("from");
    auto& to = SceneObject::Create("to");
    for (const char* name : {"1", "2", "3"}) SceneObject::Create(name, &from);
    from.Walk(Inactive::Include, [&](SceneObject& object) {
        // Each move takes a child out of the list being walked; a walk by plain index would skip
        // "2".
        if (&object != &from) object.SetParent(&to);
    });
    EXPECT_EQ(to.ChildCount(), 3);
}

class ScenesTest : public testing::Test {
protected:
    ScenesTest() {
        AssetStore::BuiltIn().Mount(FilesInMemory({{"Scenes/One.yaml", "children: [{name: one}]"},
                                                   {"Scenes/Two.yaml", "children: [{name: two}, {name: more}]"},
                                                   {"Scenes/Broken.yaml", "children: [{Nonsense: {}}]"}}));
        Scenes::LoadNow("One", Scenes::Mode::Alone);
    }
};

TEST_F(ScenesTest, LoadingAloneLeavesOnlyThePersistentObjects) {
    const Ref passing = SceneObject::Create("passing");
    const Ref kept = SceneObject::Create("kept", passing.Get());
    // Made persistent while still a child of `passing`, it must outlive that parent.
    kept->MakePersistent();
    const auto load = Scenes::Load("Two", Scenes::Mode::Alone);
    EXPECT_FALSE(load.IsDone());
    StepFrames();
    EXPECT_TRUE(load.IsDone() && kept && !passing && !FindObject("one"));
    // The two roots are "two" and "more"; `kept` is not counted among them.
    EXPECT_EQ(Scenes::Active().Roots().size(), 2u);
}

TEST_F(ScenesTest, UnloadingTheActiveSceneActivatesAnotherEvenOfTheSameName) {
    const Ref first = Scenes::Active();
    Scenes::Load("Two", Scenes::Mode::Added);
    Scenes::Load("One", Scenes::Mode::Added);
    StepFrames();
    // Adding scenes does not change the active one, so new objects still go to the first and
    // disappear with it.
    EXPECT_EQ(SceneObject::Create("new").GetScene(), first.Get());

    Scenes::Unload(first);
    StepFrames();
    EXPECT_FALSE(first || FindObject("new"));
    EXPECT_EQ(Scenes::Active().Name(), "One");
    EXPECT_TRUE(FindObject("one") && FindObject("two"));
}

TEST_F(ScenesTest, AFailedLoadChangesNothing) {
    // The last name would lead to an existing file but is refused as well. Mode::Alone would
    // replace scene "One", so its survival shows that the error comes before anything is removed.
    for (const char* name : {"Broken", "Missing", "../Scenes/Two"})
        EXPECT_THROW(Scenes::LoadNow(name, Scenes::Mode::Alone), AssetError) << name;
    EXPECT_EQ(Scenes::All().size(), 1u);
    EXPECT_TRUE(FindObject("one"));
}

}  // namespace
}  // namespace selvik
