/*
 * Writes the weights as labelled decimal numbers, since `fmt` prints `std::uint8_t` as an integer.
 */
#include "presentation/avatar/face/lip_info.h"

#include <fmt/format.h>

namespace selvik {

std::string LipInfo::ToString() const {
    return fmt::format("A:{0}, I:{1}, U:{2}, E:{3}, O:{4}", WeightA, WeightI, WeightU, WeightE, WeightO);
}

}  // namespace selvik
