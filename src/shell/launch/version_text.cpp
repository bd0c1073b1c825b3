/*
 * Builds the label's text once at start: the version, followed by two lines about the build when
 * its info asset is found.
 */
#include "shell/launch/version_text.h"

#include <fmt/format.h>

#include "core/app/application_util.h"
#include "core/app/build_info_object.h"

namespace selvik {

void VersionText::OnStart() {
    std::string version = "Ver." + ApplicationUtil::GetApplicationVersion();
    // A precision of 4 cuts each hash, so 3f9a1c07 shows as 3f9a.
    if (const auto build = AssetStore::BuiltIn().Load<BuildInfoObject>(BuildInfoObject::PATH))
        version += fmt::format("\n{:.4}-{:.4}\n{:.4}-{}", build->BuildHash, build->SubModuleBuildHash,
                               build->LiveShareBuildHash, build->BuildNumber);
    SetText(std::move(version));
}

}  // namespace selvik
