/*
 * Keeps one target list per kind, which UpdateLookTargets refreshes and the getters read. Fixed
 * points become marker objects under the manager and stay, while bones and props are cleared and
 * matched anew by object name against the master records. The getters see only what the last
 * refresh found, so a performer or prop that appears later needs another refresh first. The first
 * manager to be created serves as the shared instance until it is destroyed.
 */
#include "realtime/gaze/look_target_manager.h"

#include "core/master/avatar_records.h"
#include "core/util/constants.h"
#include "core/util/scene_object_util.h"
#include "core/visit/in_game_option.h"
#include "platform/scene/search.h"
#include "presentation/avatar/rig/avatar_settings.h"
#include "presentation/viewer/camera_params.h"
#include "realtime/gaze/look_target_bone_data.h"

namespace selvik {
namespace {

SceneObject* FindTarget(const std::vector<LookTargetSetting>& targets, std::int32_t id) {
    for (const auto& target : targets)
        if (target.Id == id) return target.Transform.Get();
    return nullptr;
}

}  // namespace

void LookTargetManager::Create() {
    if (!instance) SceneObject::Create("LookTargetManager").AddComponent<LookTargetManager>();
}

LookTargetManager* LookTargetManager::Instance() {
    if (!instance)
        LiveDebug::LogError("シーン上にLookTargetManagerがありません。生成してから参照するようにしてください。");
    return instance.Get();
}

void LookTargetManager::OnCreate() {
    // A second manager does not displace the first.
    if (!instance) instance = this;
}

void LookTargetManager::OnDestroy() {
    // Only the registered manager clears the reference, so destroying a surplus one leaves the
    // shared one in place.
    if (instance.Get() == this) instance = nullptr;
}

void LookTargetManager::UpdateLookTargets() {
    // An empty list means the scene or its camera data was not ready, or has no points, so the
    // next refresh tries again. Once filled it must not be built again, or every refresh would add
    // another set of markers.
    if (cameraParamLookTargets.empty()) UpdateFixedTargets();
    UpdateAvatarTargets();
    UpdatePropTargets();
}

void LookTargetManager::UpdateFixedTargets() {
    const auto* option = InGameOptionObject::Option();
    if (!option || !option->CurrentScene) return;
    const auto params = option->CurrentCameraParams<CameraParams>();
    if (!params) return;
    for (std::size_t i = 0; i < params->fixedEyeTargets.size(); ++i) {
        const auto& point = params->fixedEyeTargets[i];
        auto& marker = SceneObject::Create("FixedLookPoint(" + std::to_string(i) + ")");
        marker.transform.SetPosition(point.position);
        marker.SetParent(&Owner(), true);
        // No point is skipped, so the id equals the place in the list, and GetFixedLookTarget can
        // index instead of searching.
        cameraParamLookTargets.push_back(
            {static_cast<std::int32_t>(i), marker, point.displayName, LookTargetType::FixedTarget});
    }
}

void LookTargetManager::UpdateAvatarTargets() {
    avatarLookTargets.clear();
    const auto& bones = LookTargetBoneDao::LookTargetBoneParam().Data;
    const auto avatars = FindObjectsWithTag(CoreTagDefine::Avatar);
    for (const auto& costume : AvatarCostume::Records()) {
        for (auto* avatar : avatars) {
            const auto* motion = avatar->GetComponent<MotionSettings>();
            if (!motion || !avatar->Name().starts_with(costume->fileName)) continue;
            for (std::size_t j = 0; j < bones.size(); ++j) {
                auto* bone = TransformExtension::findChildByName(*avatar, motion->prefix + bones[j].BoneName);
                if (!bone) continue;
                // The id comes from the bone's place in the asset, not from how many were found,
                // so a bone missing from one rig does not shift the others. With 4 bones, costume
                // 12 and bone 2 give 12 * 4 + 2 = 50, and costume 13 starts at 52.
                avatarLookTargets.push_back(
                    {costume->id * static_cast<std::int32_t>(bones.size()) + static_cast<std::int32_t>(j), bone,
                     costume->label + "(" + bones[j].Name + ")", LookTargetType::AvatarTarget});
            }
            // One avatar per costume: a second with the same costume would repeat the same ids.
            break;
        }
    }
}

void LookTargetManager::UpdatePropTargets() {
    // Cleared before the checks below, so without a renderer or a current scene the list is empty
    // rather than stale.
    propLookTargets.clear();
    const auto* renderer = FindComponent<IScenePropObjects>();
    const auto* option = InGameOptionObject::Option();
    if (!renderer || !option || !option->CurrentScene) return;
    const auto props = renderer->PropObjects();
    for (const auto& record : option->CurrentScene->SceneProps()) {
        const auto name = record->fileName + "(Clone)";
        for (auto* prop : props) {
            if (!prop || prop->Name() != name) continue;
            propLookTargets.push_back({record->id, prop, record->label, LookTargetType::ScenePropTarget});
            break;
        }
    }
}

SceneObject* LookTargetManager::GetAvatarLookTarget(std::int32_t id) const { return FindTarget(avatarLookTargets, id); }

SceneObject* LookTargetManager::GetPropLookTarget(std::int32_t id) const { return FindTarget(propLookTargets, id); }

SceneObject* LookTargetManager::GetFixedLookTarget(std::int32_t index) const {
    if (index < 0 || index >= std::ssize(cameraParamLookTargets)) return nullptr;
    return cameraParamLookTargets[index].Transform.Get();
}

}  // namespace selvik
