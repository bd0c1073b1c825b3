#pragma once

#include <cstdint>
#include <string>

// The prepared lip-sync frames that a timeline hands over as `LipInfo`.
#include "platform/serialization/binary_util.h"

namespace selvik {

/// The weights of the five vowels, 0 to 100, in the order in which they travel through the room.
struct LipInfo {
    bool IsSpeakingVowel() const { return *this != LipInfo(); }
    void Clear() { *this = {}; }
    std::string ToString() const;

    bool operator==(const LipInfo&) const = default;

    std::uint8_t WeightA = 0;
    std::uint8_t WeightI = 0;
    std::uint8_t WeightU = 0;
    std::uint8_t WeightE = 0;
    std::uint8_t WeightO = 0;
};
static_assert(sizeof(LipInfo) == 5);

/// A component of an avatar that takes the weights of a timeline's lip-sync track.
class ILipSyncBlender {
public:
    virtual ~ILipSyncBlender() = default;
    virtual void SetLipInfo(LipInfo lipInfo) = 0;
};

}  // namespace selvik
