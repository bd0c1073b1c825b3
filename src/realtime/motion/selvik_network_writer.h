#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/math.h"

namespace selvik {

/// Writes little-endian values into a buffer that is kept from packet to packet, so that a sender of fixed bone lists
/// allocates nothing once it has written the first.
class SelvikNetworkWriter {
public:
    static constexpr std::size_t INITIAL_CAPACITY = 1024;

    SelvikNetworkWriter() { stream.reserve(INITIAL_CAPACITY); }

    /// Empties it; the capacity stays.
    void SeekZero() { stream.clear(); }

    void Write(std::int32_t value);
    /// The float's 32-bit pattern.
    void Write(float value);
    void Write(std::uint8_t value) { stream.push_back(value); }
    void Write(Vec3 value);

    std::vector<std::uint8_t> ToArray() const { return stream; }
    /// Fills `bytes` in place when it has the length of what was written, and otherwise replaces it.
    void ToArray(std::vector<std::uint8_t>& bytes) const;

    std::size_t Length() const { return stream.size(); }

private:
    std::vector<std::uint8_t> stream;
};

}  // namespace selvik
