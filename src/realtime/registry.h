#pragma once

namespace selvik {

/// Enters the realtime venue's components, roles and remote-call handlers.
void RegisterRealtime();

}  // namespace selvik
