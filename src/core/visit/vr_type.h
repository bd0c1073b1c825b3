#pragma once

namespace selvik {

/// How the user watches: in a headset, on the screen by turning the phone, or on the screen by swiping.
enum class VRType { BothEye, SingleEye, Swipe };

}  // namespace selvik
