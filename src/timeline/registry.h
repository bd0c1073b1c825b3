#pragma once

namespace selvik {

/// Enters the show's components and remote-call handlers: the venue's screens, videos and props as the room drives
/// them.
void RegisterShow();

}  // namespace selvik
