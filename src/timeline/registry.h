#pragma once

namespace selvik {

/// Enters the show's kinds of track and the components that its timelines bind through.
void RegisterShow();

}  // namespace selvik
