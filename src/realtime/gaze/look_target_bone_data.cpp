/*
 * Keeps the gaze bone list in a function static so the returned reference stays valid; while
 * loading yields nothing, each call tries again and returns an empty list.
 */
#include "realtime/gaze/look_target_bone_data.h"

#include "platform/assets/asset_store.h"
#include "platform/assets/fields.h"

namespace selvik {

const LookTargetBoneData& LookTargetBoneDao::LookTargetBoneParam() {
    static std::shared_ptr<const LookTargetBoneData> cached;
    if (!cached) cached = AssetStore::BuiltIn().Load<LookTargetBoneData>(PATH);
    static const LookTargetBoneData NONE;
    return cached ? *cached : NONE;
}

}  // namespace selvik
