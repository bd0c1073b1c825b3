#include <gmock/gmock.h>

#include "app/registry.h"
#include "devserver/guest.h"
#include "devserver/show_host.h"
#include "live/avatars/avatar_pool_mobile.h"
#include "platform/base/files.h"
#include "realtime/motion/sync_motion.h"
#include "support/content.h"
#include "support/frames.h"
#include "support/temp_folder.h"

namespace selvik::devserver {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const BoneList& bones) {
    std::vector<std::string> names;
    for (const auto& bone : bones) names.push_back(bone ? bone->Name() : "");
    return names;
}

// A motion packet names no bone: a performer stays whole only while the host and the client list the same bones in
// the same order. The client's lists here are those that its own pool builds as the room makes the performer.
TEST(MotionLists, OfEverySampleCostumeAndAGuestAreTheClientsOwnInItsOrder) {
    const TempFolder folder;
    const fs::path sample = ProgramFolder() / "../share/selvik/sample";
    // A guest, as `--avatar` brings one: here a model of the sample's own.
    StageGuest(sample, sample / "source/Corvi/Prefabs/AvatarCostumes/AkariStage.bundle/Model.vrm", folder / "stage");
    RegisterLayers();
    std::size_t compared = 0;
    for (const char* title : {"Corvi", "Lumen"}) {
        SCOPED_TRACE(title);
        const auto source = folder / "stage/source" / title;
        const Show show = ReadShow(source);
        ASSERT_EQ(show.performers.size(), 3);
        InstallTitle(source);
        StepFrames();
        AvatarPoolMobile::Create();
        auto* pool = dynamic_cast<AvatarPoolMobile*>(AvatarPool::Instance());
        ASSERT_TRUE(pool);
        for (const auto& performer : show.performers) {
            SCOPED_TRACE(performer.modelPath);
            auto* avatar = pool->Instantiate(InstantiateType::Assetbundle, performer.modelPath, {}, Quat{1, 0, 0, 0});
            ASSERT_TRUE(avatar);
            const auto* motion = avatar->GetComponent<SyncMotion>();
            ASSERT_TRUE(motion);
            EXPECT_EQ(Names(motion->SyncPositions()), performer.bones.positions);
            EXPECT_EQ(Names(motion->SyncRotations()), performer.bones.rotations);
            EXPECT_EQ(Names(motion->SyncUnpackRotations()), performer.bones.unpacked);
            ++compared;
            // Luna's sash is a spring-bone set of her costume's, whose second bones are marked.
            if (performer.modelPath.ends_with("lunalounge")) {
                EXPECT_THAT(performer.bones.rotations, testing::Contains("LeftSash1"));
                EXPECT_THAT(performer.bones.rotations, testing::Not(testing::Contains("LeftSash2")));
            }
            pool->Destroy(*avatar);
            StepFrames();
        }
        AvatarPool::Instance()->Owner().Destroy();
        StepFrames();
    }
    EXPECT_EQ(compared, 6);
}

}  // namespace
}  // namespace selvik::devserver
