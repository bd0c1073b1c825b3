#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

/// One frame of the lip sync that was prepared for a song. The vowels are 0 to 1.
struct AdxLipSyncData {
    std::int32_t frame = 0;
    /// From the start of the clip.
    std::int32_t msec = 0;
    float width = 0, height = 0, tongue = 0;
    float A = 0, I = 0, U = 0, E = 0, O = 0;
    float Vol = 0;
};

struct AdxLipSyncDataList {
    std::vector<AdxLipSyncData> List;
};

}  // namespace selvik
