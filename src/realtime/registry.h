#pragma once

namespace selvik {

/// Enters the realtime venue's components, roles and remote-call handlers, and the input components of its camera.
void RegisterRealtime();

}  // namespace selvik
