#pragma once

namespace selvik {

/// Lets templates name the shell's components.
void RegisterShell();

}  // namespace selvik
