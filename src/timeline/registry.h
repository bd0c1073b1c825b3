#pragma once

namespace selvik {

/// Enters the show's components, kinds of track and remote-call handlers: the set list and its lights, what its
/// timelines bind through, and the venue's screens, videos and props as the room drives them.
void RegisterShow();

}  // namespace selvik
