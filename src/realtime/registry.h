#pragma once

namespace selvik {

/// Enters the venue's networked components, input components and remote-call handlers.
void RegisterRealtime();

}  // namespace selvik
