/*
 * Instantiates objects through the mobile avatar pool from two small in-memory assets, one tagged
 * Avatar and one plain. The tagged one must gain the initializer, motion and receiver components
 * between the before and after callbacks, and have its spring bones switched off. The plain one
 * must come out untouched.
 */
#include "live/avatars/avatar_pool_mobile.h"

#include <gmock/gmock.h>

#include "app/registry.h"
#include "platform/animation/springs/spring_bone.h"
#include "platform/animation/springs/vrm_spring_bone.h"
#include "platform/scene/search.h"
#include "realtime/motion/sync_motion.h"
#include "realtime/motion/sync_motion_receiver.h"
#include "support/content.h"
#include "support/frames.h"

namespace selvik {
namespace {

using testing::ElementsAre;

struct AvatarPoolsMobile : testing::Test {
    // The assets are mounted before the pool is made and used. The cast leaves pool null if the
    // installed instance is of another kind, which the test asserts on first.
    void SetUp() override {
        RegisterLayers();
        InstallContent("Corvi", {});
        AssetStore::BuiltIn().Mount(FilesInMemory({{"Room/Performer.yaml", R"(tag: Avatar
children:
  - name: Hair
    SpringBoneManager: {}
    VrmSpringBone: {}
)"},
                                                   {"Room/Speaker.yaml", "name: Speaker"}}));
        StepFrames();
        AvatarPoolMobile::Create();
        pool = dynamic_cast<AvatarPoolMobile*>(AvatarPool::Instance());
    }

    SceneObject* Make(const std::string& path) {
        return pool->Instantiate(InstantiateType::Resources, path, {}, Quat{1, 0, 0, 0});
    }

    AvatarPoolMobile* pool = nullptr;
};

TEST_F(AvatarPoolsMobile, EquipsAvatarsBetweenItsHooksAndLeavesOtherObjectsAlone) {
    ASSERT_TRUE(pool);
    EXPECT_EQ(ZrkNetworkCore::ObjectPool(), static_cast<IZrkObjectPool*>(pool));
    // A second one is not made.
    AvatarPoolMobile::Create();
    EXPECT_EQ(FindComponents<AvatarPoolMobile>().size(), 1u);

    std::vector<std::string> seen;
    // The two hooks record what the avatar carries at their moment: the initializer is already
    // there in the first, the receiver only by the second.
    pool->AddBeforeAvatarInitalizerCallback([&](SceneObject& avatar) {
        seen.push_back(avatar.GetComponent<AvatarInitializerMobile>() ? "before, with initializer" : "before");
        EXPECT_FALSE(avatar.GetComponent<SyncMotionReceiver>());
    });
    pool->AddAfterAvatarInitalizerCallback([&](SceneObject& avatar) {
        seen.push_back(avatar.GetComponent<SyncMotionReceiver>() ? "after, receiving" : "after");
    });

    auto* speaker = Make("Room/Speaker");
    ASSERT_TRUE(speaker);
    EXPECT_FALSE(speaker->GetComponent<AvatarInitializerMobile>());
    EXPECT_FALSE(speaker->GetComponent<SyncMotionReceiver>());
    EXPECT_TRUE(seen.empty());
    // A path without an asset gives null, and neither hook runs for it, as the exact list of two
    // entries below confirms.
    EXPECT_FALSE(Make("Room/Nobody"));

    auto* avatar = Make("Room/Performer");
    ASSERT_TRUE(avatar);
    EXPECT_THAT(seen, ElementsAre("before, with initializer", "after, receiving"));
    auto& initializer = *avatar->GetComponent<AvatarInitializerMobile>();
    EXPECT_TRUE(avatar->GetComponent<SyncMotion>());
    auto& hair = *avatar->Find("Hair");
    // Both spring components come from the asset and stay on the object; they are disabled, not
    // removed.
    EXPECT_FALSE(hair.GetComponent<SpringBoneManager>()->IsEnabled());
    EXPECT_FALSE(hair.GetComponent<VrmSpringBone>()->IsEnabled());
    // Once only.
    initializer.Initialize();
    EXPECT_EQ(avatar->GetComponents<SyncMotionReceiver>().size(), 1u);
}

}  // namespace
}  // namespace selvik
