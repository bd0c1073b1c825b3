#pragma once

#include "core/master/avatar_records.h"
#include "presentation/avatar/pose/avatar_joint_params.h"

namespace selvik {

/// Where a performer's joint presets come from.
namespace AvatarJointParamsDao {

/// The presets of the costume's performer in the current title; nothing when there are none.
std::shared_ptr<AvatarJointParams> GetAvatarJointParams(const AvatarCostume* costume);

}  // namespace AvatarJointParamsDao
}  // namespace selvik
