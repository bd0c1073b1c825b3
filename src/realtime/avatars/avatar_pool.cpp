/*
 * Makes and removes the room's objects. avatarInstantiate checks the path, loads the template and
 * copies it; a copy tagged as an avatar is also bound to its costume and listed. FindAvatar
 * searches that list, and avatarDestroy takes the performer off it. The destroy hooks run from
 * avatarDestroy itself, whereas the two initialize hooks wait for a caller to run them.
 */
#include "realtime/avatars/avatar_pool.h"

#include "core/content/asset_load_manager.h"
#include "core/util/constants.h"
#include "core/util/resources_util.h"
#include "core/util/scene_object_util.h"
#include "platform/base/files.h"

namespace selvik {
namespace {

std::shared_ptr<Template> LoadTemplate(InstantiateType type, const std::string& modelPath) {
    if (type == InstantiateType::Assetbundle)
        return AssetLoadManager::LoadSelvikAssetFromAssetBundle<Template>(modelPath);
    // Every type other than Assetbundle is looked up in the app's own resources.
    return ResourcesUtil::LoadTemplate(modelPath);
}

}  // namespace

void AvatarPool::AddBeforeAvatarInitalizerCallback(BeforeAvatarInitializeCallback callback) {
    beforeAvatarInitializes.push_back(std::move(callback));
}

void AvatarPool::AddAfterAvatarInitalizerCallback(AfterAvatarInitializeCallback callback) {
    afterAvatarInitializes.push_back(std::move(callback));
}

void AvatarPool::AddBeforeAvatarDestroyCallback(BeforeAvatarDestroyCallback callback) {
    beforeAvatarDestroies.push_back(std::move(callback));
}

void AvatarPool::BeforeAvatarInitialize(SceneObject& avatar) const {
    // The loop walks the list itself, so a callback must not add another of its kind: growing the
    // vector would invalidate the iteration.
    for (const auto& callback : beforeAvatarInitializes) callback(avatar);
}

void AvatarPool::AfterAvatarInitialize(SceneObject& avatar) const {
    for (const auto& callback : afterAvatarInitializes) callback(avatar);
}

AvatarObject* AvatarPool::FindAvatar(std::int32_t avatarId) const {
    for (const auto& avatar : avatars) {
        // Skips performers that are gone and those without a costume; the latter stay listed but
        // cannot be found by id.
        if (!avatar || !avatar->AvatarCostume()) continue;
        const auto record = avatar->AvatarCostume()->Avatar();
        if (record && record->id == avatarId) return avatar.Get();
    }
    return nullptr;
}

SceneObject* AvatarPool::avatarInstantiate(InstantiateType type, const std::string& modelPath, Vec3 position,
                                           Quat rotation) {
    // The path comes from the room, so it must not reach beyond the content or the app's own assets.
    if (!IsSafeRelativePath(modelPath)) {
        LiveDebug::LogError("not a path inside the content: " + modelPath);
        return nullptr;
    }
    const auto original = LoadTemplate(type, modelPath);
    if (!original) return nullptr;
    const auto& name = original->Root().Name();
    auto& instance = SceneObjectUtil::Instantiate(*original, {.position = position, .rotation = rotation});
    // The copy carries the name of the template's root, the same name that is compared with the
    // costumes' file names below.
    instance.SetName(name);
    // Anything else is handed back unlisted, so FindAvatar never returns it and its removal runs
    // no hooks.
    if (instance.Tag() != CoreTagDefine::Avatar) return &instance;

    auto& avatar = instance.AddComponent<AvatarObject>();
    // The first costume with that file name wins. When none matches, the avatar is listed all the
    // same with a null costume, and its destroy hooks still run.
    for (const auto& costume : AvatarCostume::Records()) {
        if (costume->fileName != name) continue;
        avatar.Initialize(costume);
        break;
    }
    avatars.emplace_back(avatar);
    return &instance;
}

void AvatarPool::avatarDestroy(SceneObject& object) {
    if (auto* avatar = object.GetComponent<AvatarObject>()) {
        // Also sweeps out entries whose avatar is already gone. It comes before the hooks, so a
        // hook that calls FindAvatar no longer gets this performer, though the object itself is
        // still there to be read.
        std::erase_if(avatars, [&](const Ref<AvatarObject>& listed) { return !listed || listed.Get() == avatar; });
        for (const auto& callback : beforeAvatarDestroies) callback(object);
    }
    object.Destroy();
}

void AvatarPool::OnDisable() {
    // Another pool may have become the instance since, and must not be cleared by this one.
    if (instance.Get() == this) instance = nullptr;
}

}  // namespace selvik
