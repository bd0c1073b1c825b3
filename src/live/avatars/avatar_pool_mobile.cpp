/*
 * Makes the room's objects through the base pool and, for those tagged as avatars, adds an
 * initializer that builds the face, disables the springs and adds the motion components. Create
 * sets one pool as both the shared instance and the room's object pool, and OnDestroy withdraws
 * the latter if it is still this one.
 */
#include "live/avatars/avatar_pool_mobile.h"

#include "core/util/constants.h"
#include "platform/animation/springs/spring_bone.h"
#include "platform/animation/springs/vrm_spring_bone.h"
#include "presentation/avatar/pose/sub_bone_controller.h"
#include "realtime/motion/sync_motion.h"
#include "realtime/motion/sync_motion_receiver.h"

namespace selvik {

void AvatarInitializerMobile::Initialize() {
    if (avatarInitialized) return;
    avatarInitialized = true;
    instantiateFace();
    initializeOtherAvatar();
    auto& avatar = Owner();
    // The springs are looked for after the face is made, so that any it brings are found too.
    // Inactive children count as well, since a part shown later would otherwise come with its
    // springs on.
    for (auto* manager : avatar.GetComponentsInChildren<SpringBoneManager>(Inactive::Include))
        manager->SetEnabled(false);
    if (auto* secondary = avatar.GetComponent<SubBoneController>()) secondary->SetEnabled(false);
    for (auto* spring : avatar.GetComponentsInChildren<VrmSpringBone>(Inactive::Include)) spring->SetEnabled(false);
    avatar.AddComponent<SyncMotion>().Initialize();
    avatar.AddComponent<SyncMotionReceiver>().Initialize(false);
}

void AvatarPoolMobile::Create() {
    if (Instance()) return;
    auto& pool = SceneObject::Create("AvatarPoolMobile").AddComponent<AvatarPoolMobile>();
    SetInstance(pool);
    ZrkNetworkCore::SetObjectPool(&pool);
}

SceneObject* AvatarPoolMobile::Instantiate(InstantiateType type, const std::string& modelPath, Vec3 position,
                                           Quat rotation) {
    auto* instance = avatarInstantiate(type, modelPath, position, rotation);
    // A failed creation comes back as null, and neither it nor an object with another tag reaches
    // the avatar hooks.
    if (!instance || instance->Tag() != CoreTagDefine::Avatar) return instance;
    auto& initializer = instance->AddComponent<AvatarInitializerMobile>();
    BeforeAvatarInitialize(*instance);
    initializer.Initialize();
    AfterAvatarInitialize(*instance);
    return instance;
}

void AvatarPoolMobile::Destroy(SceneObject& object) { avatarDestroy(object); }

void AvatarPoolMobile::OnDestroy() {
    // The room must not reach a pool that is gone.
    if (ZrkNetworkCore::ObjectPool() == this) ZrkNetworkCore::SetObjectPool(nullptr);
}

}  // namespace selvik
