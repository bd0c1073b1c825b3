#pragma once

namespace selvik {

/// The renderer's share of `RegisterPlatform`.
void RegisterRendering();

}  // namespace selvik
