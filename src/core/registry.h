#pragma once

namespace selvik {

/// Lets templates name the core's components.
void RegisterCore();

}  // namespace selvik
