#pragma once

namespace selvik {

/// Lets templates name the engine layer's components.
void RegisterPlatform();

}  // namespace selvik
