#pragma once

#include "platform/assets/fields.h"

namespace selvik {

/// What a release build says about itself. A build from a plain checkout has none.
struct BuildInfoObject {
    static constexpr char PATH[] = "ScriptableObjects/BuildInfoData";

    std::string BuildNumber;
    std::string BuildHash;
    std::string SubModuleBuildHash;
    std::string LiveShareBuildHash;

    SELVIK_DATA(BuildInfoObject, BuildNumber, BuildHash, SubModuleBuildHash, LiveShareBuildHash)
};

}  // namespace selvik
