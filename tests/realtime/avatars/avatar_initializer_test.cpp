/*
 * Checks which receivers and presenters an avatar is given when it is equipped, and when a costume
 * gets a separate head. The first test spawns small avatars with different components and counts
 * what was added. The second makes costumes through the pool from sample content, so that the
 * avatar and costume tables decide whether a head is attached.
 */
#include "realtime/avatars/avatar_initializer.h"

#include "app/registry.h"
#include "core/master/tables.h"
#include "presentation/avatar/face/expression_presenter.h"
#include "presentation/avatar/gaze/eye_presenter.h"
#include "presentation/avatar/look/avatar_colors.h"
#include "presentation/avatar/rig/bone_followers.h"
#include "realtime/avatars/avatar_pool.h"
#include "realtime/gaze/eye_target_select.h"
#include "realtime/motion/lip_sync_receiver.h"
#include "realtime/receivers/avatar_move_receivers.h"
#include "realtime/receivers/avatar_status_receiver.h"
#include "realtime/receivers/face_receivers.h"
#include "realtime/receivers/stare_type_receiver.h"
#include "support/content.h"
#include "support/frames.h"
#include "support/small_avatar.h"

namespace selvik {
namespace {

// Opens the protected steps to the tests and fixes their order. The face is made first, so that
// its components are already under the avatar when initializeOtherAvatar looks for what needs a
// receiver. Returns null when no separate face was made.
class TestInitializer : public AvatarInitializer {
public:
    SceneObject* Equip() {
        auto* face = instantiateFace();
        initializeOtherAvatar();
        return face;
    }
};

class TestPool : public AvatarPool {
public:
    using AvatarPool::avatarInstantiate;
};

// Searches the children too, inactive ones included, so a component added twice or on a hidden
// child is still counted.
template <class T>
std::size_t CountOf(SceneObject& avatar) {
    return avatar.GetComponentsInChildren<T>(Inactive::Include).size();
}

TEST(AvatarInitializer, EquipsAPerformerWithWhatItsPresentersNeed) {
    RegisterLayers();
    // The numbers are the counts expected after equipping. The second row already carries an
    // AvatarStatusReceiver, which must be reused and not doubled. Only the last row has the eye,
    // expression and colour components that call for the optional receivers.
    const struct {
        const char* components;
        std::size_t gaze, expression, colour;
    } rows[] = {
        {"", 0, 0, 0},
        {"AvatarStatusPresenter: {}\nAvatarStatusReceiver: {}", 0, 0, 0},
        {"EyePresenter: {}\nExpressionPresenter: {}\nExpressionSetting: {}\nBlendShapeChanger: {}\nEyelidPresenter: "
         "{}\nBlinkSetting: {}\nMouthPresenter: {}\nAvatarShaderColorChanger: {}",
         1, 1, 1},
    };
    for (const auto& row : rows) {
        auto& avatar = SpawnSmallAvatar(row.components);
        EXPECT_EQ(avatar.AddComponent<TestInitializer>().Equip(), nullptr);
        // These six are expected exactly once in every row, even on an avatar that brings no
        // components of its own.
        for (const auto count : {CountOf<LipSyncReceiver>(avatar), CountOf<AvatarMoveReceiver>(avatar),
                                 CountOf<SyncTransform>(avatar), CountOf<AvatarStatusReceiver>(avatar),
                                 CountOf<AvatarShaderSetter>(avatar), CountOf<SyncActionFaceControl>(avatar)})
            EXPECT_EQ(count, 1) << row.components;
        for (const auto count : {CountOf<EyeTargetSelectPresenter>(avatar), CountOf<EyeTargetSelectReceiver>(avatar),
                                 CountOf<StareTypeReceiver>(avatar), CountOf<EyeTargetReceiver>(avatar)})
            EXPECT_EQ(count, row.gaze) << row.components;
        EXPECT_EQ(CountOf<ExpressionReceiver>(avatar), row.expression) << row.components;
        EXPECT_EQ(CountOf<AvatarShaderColorReceiver>(avatar), row.colour) << row.components;
    }
}

TEST(AvatarInitializer, GivesACostumeWithoutAHeadItsAvatarsFace) {
    RegisterLayers();
    InstallSampleContent("Corvi");
    auto& pool = SceneObject::Create("Pool").AddComponent<TestPool>();
    const auto make = [&](const char* costume) -> SceneObject& {
        // Goes through the pool and not SpawnSmallAvatar, because the pool ties the new object to
        // its costume record, and the choice of head depends on that.
        return *pool.avatarInstantiate(InstantiateType::Assetbundle, std::string("Prefabs/AvatarCostumes/") + costume,
                                       {}, {1, 0, 0, 0});
    };
    auto& luna = make("LunaLounge");
    auto* head = luna.AddComponent<TestInitializer>().Equip();
    ASSERT_TRUE(head);
    const auto& settings = *luna.GetComponent<AvatarSettings>();
    // The head has to hang from the body's upper chest bone in order to move with it.
    EXPECT_EQ(head->Parent(), settings.GetBoneTransform(HumanBone::UpperChest));
    EXPECT_TRUE(head->GetComponentInChildren<FaceBonesCopier>());
    // This costume already includes its head, so a second one must not be attached.
    EXPECT_EQ(make("AkariStage").AddComponent<TestInitializer>().Equip(), nullptr);

    // A costume of an avatar that the tables lack keeps its body and gets no head.
    Record<Avatar>::Create({});
    EXPECT_EQ(make("LunaLounge").AddComponent<TestInitializer>().Equip(), nullptr);
}

}  // namespace
}  // namespace selvik
