#pragma once

#include <string_view>

#include "core/tasks/step_result.h"
#include "platform/tasks/task.h"

namespace selvik {

enum class AssetState { Downloaded, DownloadError };

/// Fetches the master data that belongs to no content title.
namespace GlobalMasterDownloader {

constexpr std::string_view ASSET_APPLICATION_NAME = "common";
constexpr std::string_view ASSET_BRANCH = "release%2Fpublic";

/// Replaces the `WelcomeLiveOutgame` records, and on the way the global catalog. After a failure they are as before.
Task<StepResult<AssetState>> DownloadWelcomeLiveMaster();
void CreateModelFromTSV(std::string_view className, std::string_view content);

}  // namespace GlobalMasterDownloader
}  // namespace selvik
