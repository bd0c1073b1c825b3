#pragma once

#include "platform/math/color.h"

namespace selvik {

namespace SelvikColorConstants {
constexpr Color RED_FF006C{1, 0, 108 / 255.0f};
constexpr Color G_BLUE_00DEA7{0, 222 / 255.0f, 167 / 255.0f};
}  // namespace SelvikColorConstants

namespace CoreTagDefine {
/// Marks the performers.
constexpr char Avatar[] = "Avatar";
}  // namespace CoreTagDefine

}  // namespace selvik
