#pragma once

namespace selvik {

/// Enters the classes of every layer, so that any template can be loaded.
void RegisterLayers();

}  // namespace selvik
