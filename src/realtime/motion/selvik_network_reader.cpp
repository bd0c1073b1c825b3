/*
 * Decodes integers, floats and vectors from a borrowed byte span, least significant byte first.
 * The reads share one cursor, so they must be made in the order in which the values were written.
 */
#include "realtime/motion/selvik_network_reader.h"

#include <bit>
#include <stdexcept>

namespace selvik {

std::uint8_t SelvikNetworkReader::ReadByte() {
    // Peers log this text, so it keeps their spelling of the type's name.
    if (bufferPos >= buffer.size())
        throw std::out_of_range("NetworkReader:ReadByte out of range:Selvik.SelvikNetworkReader");
    return buffer[bufferPos++];
}

// Bytes 2C 01 00 00 give 300. A buffer that ends part-way throws with the bytes before the end
// already consumed.
std::int32_t SelvikNetworkReader::ReadInt32() {
    std::uint32_t value = ReadByte();
    value |= static_cast<std::uint32_t>(ReadByte()) << 8;
    value |= static_cast<std::uint32_t>(ReadByte()) << 16;
    value |= static_cast<std::uint32_t>(ReadByte()) << 24;
    return static_cast<std::int32_t>(value);
}

float SelvikNetworkReader::ReadSingle() {
    // The size is tested first because `size() - 4` is unsigned and would wrap for a shorter
    // buffer. Throwing here leaves the cursor where it was.
    if (buffer.size() < 4 || bufferPos > buffer.size() - 4)
        throw std::invalid_argument("fewer than four bytes are left for a float");
    const auto* bytes = &buffer[bufferPos];
    const std::uint32_t bits = bytes[0] | static_cast<std::uint32_t>(bytes[1]) << 8 |
                               static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    bufferPos += 4;
    return std::bit_cast<float>(bits);
}

Vec3 SelvikNetworkReader::ReadVector3() {
    const float x = ReadSingle();
    const float y = ReadSingle();
    const float z = ReadSingle();
    return {x, y, z};
}

}  // namespace selvik
