/*
 * Covers the pool that creates avatars from asset paths, lists them, finds them by avatar id and
 * destroys them. The fixture installs small avatar and costume tables with matching prefabs, some
 * in the content and some among the built-in assets. A made object is linked to a costume by its
 * file name, and through the costume to an avatar. The remaining tests cover refused paths, the
 * hooks, the shared instance and the costume that an AvatarObject keeps.
 */
#include "realtime/avatars/avatar_pool.h"

#include "app/registry.h"
#include "core/master/tables.h"
#include "platform/scene/search.h"
#include "support/content.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace selvik {
namespace {

using testing::ElementsAre;

// Makes the protected members callable from the tests without changing what they do.
class TestPool : public AvatarPool {
public:
    using AvatarPool::avatarDestroy;
    using AvatarPool::avatarInstantiate;
    using AvatarPool::SetInstance;
};

// The first line holds the column names and the second their types; the rows follow.
const char* const AVATARS = "id\tname\nint\ttext\n1\tAkari\n2\tLuna\n";
// Costume 3 points to avatar 9, which AVATARS leaves out on purpose, so Ghost has a costume but no
// avatar.
const char* const COSTUMES =
    "id\tavatarId\tlabel\tfileName\tseparateHead\nint\tint\ttext\ttext\tbool\n"
    "1\t1\tstage\tAkariStage\t0\n2\t2\tlounge\tLunaLounge\t1\n3\t9\tlost\tGhost\t0\n";

struct AvatarPools : testing::Test {
    void SetUp() override {
        RegisterLayers();
        InstallContent("Corvi", {{"Data/TSV/avatar.tsv", AVATARS},
                                 {"Data/TSV/avatar_costume.tsv", COSTUMES},
                                 {"Prefabs/AvatarCostumes/LunaLounge.yaml", "tag: Avatar"}});
        // Nobody is tagged as an avatar but has no costume row. Speaker has no tag, so it is made
        // as a plain object without an AvatarObject.
        AssetStore::BuiltIn().Mount(FilesInMemory({{"Room/AkariStage.yaml", "tag: Avatar"},
                                                   {"Room/Ghost.yaml", "tag: Avatar"},
                                                   {"Room/Nobody.yaml", "tag: Avatar"},
                                                   {"Room/Speaker.yaml", "name: Speaker"}}));
        StepFrames();
        pool = &SceneObject::Create("Pool").AddComponent<TestPool>();
    }

    SceneObject* Make(const std::string& path, InstantiateType type = InstantiateType::Resources) {
        return pool->avatarInstantiate(type, path, {1, 2, 3}, AngleAxis(90, UP));
    }

    TestPool* pool = nullptr;
};

// Gives "none" both for a missing avatar and for one without a costume, so the checks need no null
// tests of their own.
std::string CostumeOf(const AvatarObject* avatar) {
    return avatar && avatar->AvatarCostume() ? avatar->AvatarCostume()->fileName : "none";
}

TEST_F(AvatarPools, ListsThePerformersItMakesAndFindsTheFirstOfEachAvatar) {
    std::vector<std::string> seen;
    pool->AddBeforeAvatarDestroyCallback([&](SceneObject& avatar) { seen.push_back("destroy " + avatar.Name()); });

    auto* speaker = Make("Room/Speaker");
    ASSERT_TRUE(speaker);
    EXPECT_EQ(speaker->Name(), "Speaker");
    EXPECT_FALSE(speaker->GetComponent<AvatarObject>());

    auto* first = Make("Room/AkariStage");
    auto* second = Make("Room/AkariStage");
    auto* luna = Make("Prefabs/AvatarCostumes/LunaLounge", InstantiateType::Assetbundle);
    ASSERT_TRUE(first && second && luna);
    EXPECT_EQ(first->Name(), "AkariStage");
    EXPECT_EQ(first->transform.Position(), Vec3(1, 2, 3));
    EXPECT_EQ(CostumeOf(luna->GetComponent<AvatarObject>()), "LunaLounge");
    // Listed, though one wears a costume of no avatar and the other a costume of none.
    EXPECT_EQ(CostumeOf(Make("Room/Ghost")->GetComponent<AvatarObject>()), "Ghost");
    EXPECT_EQ(CostumeOf(Make("Room/Nobody")->GetComponent<AvatarObject>()), "none");

    // Two performers wear costume 1, and the one made first is found.
    EXPECT_EQ(pool->FindAvatar(1), first->GetComponent<AvatarObject>());
    EXPECT_EQ(pool->FindAvatar(2), luna->GetComponent<AvatarObject>());
    // Ghost's costume names avatar 9, but there is no such avatar, so the id finds nothing.
    // Likewise 0 must not match Nobody, which has no costume.
    EXPECT_EQ(pool->FindAvatar(9), nullptr);
    EXPECT_EQ(pool->FindAvatar(0), nullptr);

    // Speaker is not an avatar, so destroying it must not reach the callback, and seen ends up
    // with AkariStage alone.
    pool->avatarDestroy(*speaker);
    pool->avatarDestroy(*first);
    // Checked before a frame is stepped: the destroyed performer must leave the list at once, so
    // that the next one of the same avatar is found.
    EXPECT_EQ(pool->FindAvatar(1), second->GetComponent<AvatarObject>());
    StepFrames();
    EXPECT_THAT(seen, ElementsAre("destroy AkariStage"));
    EXPECT_EQ(FindObject("Speaker"), nullptr);
}

TEST_F(AvatarPools, MakesNothingOutsideTheContentOrTheAppsAssets) {
    // This file really exists, so "Room/../Outside" has to be refused for its shape and not
    // because nothing is there. Each path is tried with both types.
    AssetStore::BuiltIn().Mount(FilesInMemory({{"Outside.yaml", "tag: Avatar"}}));
    const LogCapture log;
    for (const auto type : {InstantiateType::Resources, InstantiateType::Assetbundle})
        for (const char* path : {"Room/../Outside", "../Corvi/Prefabs/AvatarCostumes/LunaLounge",
                                 "/Prefabs/AvatarCostumes/LunaLounge", "Room\\AkariStage", "", "Room/Missing"})
            EXPECT_EQ(Make(path, type), nullptr) << path;
    EXPECT_EQ(pool->FindAvatar(1), nullptr);
}

TEST_F(AvatarPools, RunsItsHooksInOrderAndIsTheOneUntilDisabled) {
    // SetUp has already created a pool, so creating one is not enough to make it the shared
    // instance; SetInstance does that.
    EXPECT_EQ(AvatarPool::Instance(), nullptr);
    TestPool::SetInstance(*pool);
    EXPECT_EQ(AvatarPool::Instance(), pool);
    std::vector<std::string> calls;
    for (const char* name : {"a", "b"}) {
        // The name is captured by value because the loop variable is gone by the time the hook
        // runs.
        pool->AddBeforeAvatarInitalizerCallback(
            [&, name](SceneObject&) { calls.push_back(std::string("before ") + name); });
        pool->AddAfterAvatarInitalizerCallback(
            [&, name](SceneObject&) { calls.push_back(std::string("after ") + name); });
    }
    auto& avatar = *Make("Room/AkariStage");
    // The hooks run only when these two methods are called. Had Make run them as well, the list
    // would hold more than four entries.
    pool->BeforeAvatarInitialize(avatar);
    pool->AfterAvatarInitialize(avatar);
    EXPECT_THAT(calls, ElementsAre("before a", "before b", "after a", "after b"));
    pool->SetEnabled(false);
    EXPECT_EQ(AvatarPool::Instance(), nullptr);
}

TEST(AvatarObject, KeepsTheFirstCostume) {
    Record<AvatarCostume>::Create(ParseTable(COSTUMES));
    auto& avatar = SceneObject::Create("Avatar").AddComponent<AvatarObject>();
    avatar.Initialize(AvatarCostume::Find(1));
    // The second call must change nothing, so an avatar cannot switch costume once it has one.
    avatar.Initialize(AvatarCostume::Find(2));
    EXPECT_EQ(avatar.AvatarCostume(), AvatarCostume::Find(1));
}

}  // namespace
}  // namespace selvik
