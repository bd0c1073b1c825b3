#pragma once

namespace selvik {

/// From now on touches and the wheel go to the canvases.
void StartPointerDispatch();

}  // namespace selvik
