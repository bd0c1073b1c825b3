#pragma once

#include <string>

namespace selvik::ShaderWarmUpUtil {

/// Compiles now the shaders of the venue whose scene file is `baseAssetPath` (a folder and an extension are left out),
/// from the collection "NAME_svc" of the current content, so that no frame of the show waits for a compiler. A venue
/// without one is passed over, without a word.
void WarmupByShaderVariantCollection(const std::string& baseAssetPath);

}  // namespace selvik::ShaderWarmUpUtil
