#pragma once

namespace selvik {

/// Enters the components of the show: the set-list player and the host's show and lighting actions.
void RegisterShow();

}  // namespace selvik
