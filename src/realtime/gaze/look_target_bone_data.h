#pragma once

#include <memory>

#include "platform/assets/describe.h"

namespace selvik {

/// The bones of a performer at which another may look. Their order fixes the ids of avatar gaze targets, which the
/// operators share.
struct LookTargetBoneData {
    struct BoneData {
        /// Shown to the operator.
        std::string Name;
        /// Without the rig's prefix.
        std::string BoneName;

        SELVIK_DATA(BoneData, Name, BoneName)
    };

    std::vector<BoneData> Data;

    SELVIK_DATA(LookTargetBoneData, Data)
};

namespace LookTargetBoneDao {

inline const std::string PATH = "ScriptableObjects/LookTargetBoneData";

/// Loaded from the app's assets once; empty when they lack it.
const LookTargetBoneData& LookTargetBoneParam();

}  // namespace LookTargetBoneDao
}  // namespace selvik
