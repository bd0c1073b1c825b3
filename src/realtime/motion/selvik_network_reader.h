#pragma once

#include <cstdint>
#include <span>

#include "platform/math/math.h"

namespace selvik {

/// Reads little-endian values from the front of a packet. A value type that lives for one packet, so that reading
/// allocates nothing; it does not copy the bytes.
class SelvikNetworkReader {
public:
    explicit SelvikNetworkReader(std::span<const std::uint8_t> buffer) : buffer(buffer) {}

    /// Throws `std::out_of_range` at the end.
    std::uint8_t ReadByte();
    std::int32_t ReadInt32();
    /// Throws `std::invalid_argument` when fewer than four bytes are left.
    float ReadSingle();
    Vec3 ReadVector3();

    std::uint32_t Position() const { return bufferPos; }

private:
    std::span<const std::uint8_t> buffer;
    std::uint32_t bufferPos = 0;
};

}  // namespace selvik
