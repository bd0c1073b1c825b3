#pragma once

namespace selvik {

/// Enters the director and the built-in kinds of track, and lets the frame loop run directors.
void RegisterTimeline();

}  // namespace selvik
