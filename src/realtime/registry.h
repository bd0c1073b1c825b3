#pragma once

namespace selvik {

/// Lets templates name the components of the realtime venue, and lets the room reach their remote-call handlers.
void RegisterRealtime();

}  // namespace selvik
