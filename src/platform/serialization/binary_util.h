#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace selvik {

/// One frame of a song's prepared lip sync, as the authoring tool writes it.
struct AdxLipSyncData {
    std::int32_t frame = 0;
    /// From the clip's start.
    std::int32_t msec = 0;
    float width = 0, height = 0, tongue = 0;
    /// The vowel weights, 0 to 1.
    float A = 0, I = 0, U = 0, E = 0, O = 0;
    float Vol = 0;

    bool operator==(const AdxLipSyncData&) const = default;
};

/// A song's lip sync, in time order.
struct AdxLipSyncDataList {
    std::vector<AdxLipSyncData> List;
};

/// Reads object graphs that the authoring tools saved in their binary object format. Only data is read: the classes
/// that may appear are fixed here, and no name in the file ever picks code to run.
struct BinaryUtil {
    /// Throws `AssetError` unless `bytes` hold exactly one graph whose root is a `T`. Defined for `AdxLipSyncDataList`.
    template <class T>
    static T Deserialize(std::span<const std::uint8_t> bytes);
};

template <>
AdxLipSyncDataList BinaryUtil::Deserialize<AdxLipSyncDataList>(std::span<const std::uint8_t> bytes);

}  // namespace selvik
