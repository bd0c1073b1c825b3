#pragma once

namespace selvik {

/// Enters the show's components, its kinds of track, and the components that its timelines bind through.
void RegisterShow();

}  // namespace selvik
