/*
 * Builds the preset asset's path from the avatar's name, so costumes of one avatar share it;
 * without a costume or avatar nothing is loaded.
 */
#include "realtime/joints/avatar_joint_params_dao.h"

#include "core/content/asset_load_manager.h"
#include "core/content/path_define.h"

namespace selvik {

std::shared_ptr<AvatarJointParams> AvatarJointParamsDao::GetAvatarJointParams(const AvatarCostume* costume) {
    const auto avatar = costume ? costume->Avatar() : nullptr;
    if (!avatar) return nullptr;
    return AssetLoadManager::LoadSelvikAssetFromAssetBundle<AvatarJointParams>(
        PathDefine::ScriptableObjectsJointAvatar + "/" + avatar->name);
}

}  // namespace selvik
