#pragma once

#include <cstdint>

namespace selvik {

/// The camera masks of the layers that the mobile client switches on and off.
namespace MobileLayerMaskDefine {

/// The layer of the in-game interface.
inline constexpr std::int32_t MaskUI = 1 << 5;
/// What stays visible in dark mode besides the interface: the venue's own lights and signs.
inline constexpr std::int32_t MaskIgnoreDarkMode = 1 << 23;

}  // namespace MobileLayerMaskDefine
}  // namespace selvik
