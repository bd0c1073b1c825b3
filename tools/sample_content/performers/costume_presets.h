#pragma once

#include <filesystem>

#include "sample_content/performers/design.h"

namespace sample_content {

/// The materials of the costume's dress in the colours of `colours`, as a texture preset that its costume names: the
/// bundle `folder/NAME.bundle`.
void WriteDressPreset(const Design& design, const Design& colours, const std::filesystem::path& folder,
                      const std::string& name);

}  // namespace sample_content
