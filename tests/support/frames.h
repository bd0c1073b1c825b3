#pragma once

#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/assets/asset_store.h"

namespace selvik {

// Frames on a clock that only the test moves. The first call takes the clock over, at the machine's current time.

constexpr double FRAME_SECONDS = 1.0 / 60;

void StepFrames(int count = 1);
void StepSeconds(double seconds);

/// Steps frames until `condition` holds, and fails when it never does. While other threads or sockets are the ones
/// being waited for, the clock is held back, so that a slow machine cannot run the app into its time-outs: only the
/// first `seconds` pass at full speed.
[[nodiscard]] testing::AssertionResult StepUntil(const std::function<bool()>& condition, double seconds = 1);

/// Files for an `AssetStore`, by path.
AssetStore::Files FilesInMemory(std::map<std::string, std::string> files);

}  // namespace selvik
