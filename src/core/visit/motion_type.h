#pragma once

namespace selvik {

/// Where performer motion comes from. A visit of this app always takes it from the room.
enum class MotionType { Zrk, Motive, MotionBuilder, Nothing };

}  // namespace selvik
