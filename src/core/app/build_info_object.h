#pragma once

#include "platform/assets/fields.h"

namespace selvik {

/// What the build says about itself, written from the commit that it built (cmake/build_info.cmake). A tree without
/// its history has none.
struct BuildInfoObject {
    static constexpr char PATH[] = "ScriptableObjects/BuildInfoData";

    std::string BuildNumber;
    std::string BuildHash;
    std::string SubModuleBuildHash;
    std::string LiveShareBuildHash;

    SELVIK_DATA(BuildInfoObject, BuildNumber, BuildHash, SubModuleBuildHash, LiveShareBuildHash)
};

}  // namespace selvik
