#pragma once

namespace selvik::MobileApplicationInitializer {

/// Brings up everything that lives as long as the process, once the first scene is loaded. A second call does nothing.
void Initialize();

}  // namespace selvik::MobileApplicationInitializer
