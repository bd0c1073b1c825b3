/*
 * Appends values to one growing byte buffer, least significant byte first; floats and vectors end
 * up in the 32-bit integer overload.
 */
#include "realtime/motion/selvik_network_writer.h"

#include <algorithm>
#include <bit>

namespace selvik {

void SelvikNetworkWriter::Write(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // 300 becomes 2C 01 00 00, whatever the machine's own byte order.
    for (int shift = 0; shift < 32; shift += 8) stream.push_back(static_cast<std::uint8_t>(bits >> shift));
}

void SelvikNetworkWriter::Write(float value) { Write(std::bit_cast<std::int32_t>(value)); }

void SelvikNetworkWriter::Write(Vec3 value) {
    Write(value.x);
    Write(value.y);
    Write(value.z);
}

void SelvikNetworkWriter::ToArray(std::vector<std::uint8_t>& bytes) const {
    if (bytes.size() == stream.size()) {
        // Equal lengths let the caller's allocation be reused.
        std::ranges::copy(stream, bytes.begin());
    } else {
        bytes = ToArray();
    }
}

}  // namespace selvik
