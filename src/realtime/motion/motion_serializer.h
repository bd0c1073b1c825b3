#pragma once

#include <array>
#include <span>
#include <vector>

#include "presentation/avatar/face/lip_info.h"
#include "realtime/motion/selvik_network_writer.h"

namespace selvik {

/// Packs a rotation into one 32-bit word: x and y in 11 bits each, z in 10, and no w, which the reader rebuilds from
/// the other three with a table instead of a square root.
class MotionSerializer {
public:
    /// 0 to 100 inclusive.
    static constexpr int APPROXIMATE_SQRT_VALUE_COUNT = 101;

    MotionSerializer();

    /// Bits 0-10 x, 11-21 y, 22-31 z, of the normalised rotation with w made non-negative.
    static std::int32_t packQuaternionToInt(Quat rotation);
    /// Not normalised; w is the table's entry for the truncated hundredths of 1 - (x² + y² + z²), or 0 below 0.
    Quat UnpackQuaternion(std::int32_t packed) const;
    /// Each of `rotations` from the little-endian word at its place in `words`, as `UnpackQuaternion` gives it, or
    /// made unit length as `Normalized` makes it.
    void UnpackQuaternions(const std::uint8_t* words, std::span<Quat> rotations, bool normalize = false) const;

protected:
    std::array<float, APPROXIMATE_SQRT_VALUE_COUNT> approximateSqrtValues{};
};

/// Reads and writes motion packets: a stream counter, the position bones' vectors, the packed rotations, the full
/// rotations and five lip bytes, all little-endian, with neither counts nor names. Both sides size the sections by
/// their bone lists, so a packet is exactly 4 + 12P + 4R + 16U + 5 bytes.
class SyncMotionSerializer : public MotionSerializer {
public:
    /// Writes into `bytes`, which keeps its storage when it already has the packet's length. Not reentrant.
    void SyncMotionSerialize(std::int32_t syncCounter, std::span<const Vec3> positions, std::span<const Quat> rotations,
                             std::span<const Quat> unpackRotations, LipInfo lipInfo, std::vector<std::uint8_t>& bytes);
    /// Fills the counter and each span whole from `data`; bytes after the last section are ignored. A packet that is
    /// too short throws `std::out_of_range` or `std::invalid_argument` with part of the output written.
    void SyncMotionDeserialize(std::span<const std::uint8_t> data, std::int32_t& syncCounter, std::span<Vec3> positions,
                               std::span<Quat> rotations, std::span<Quat> unpackRotations,
                               std::span<std::uint8_t> lipInfo) const;
    /// The same with each rotation made unit length, as playing them needs: once as they come rather than in every
    /// frame that plays them.
    void SyncMotionDeserializeNormalized(std::span<const std::uint8_t> data, std::int32_t& syncCounter,
                                         std::span<Vec3> positions, std::span<Quat> rotations,
                                         std::span<Quat> unpackRotations, std::span<std::uint8_t> lipInfo) const;

    /// Of a packet for lists of these lengths.
    static std::size_t PacketSize(std::size_t positions, std::size_t rotations, std::size_t unpackRotations);
    /// Whether `data` is long enough for lists of these lengths and its positions and full rotations are all finite
    /// numbers: a NaN or an infinity from a peer would spread through the interpolation into every bone below.
    static bool CanPlay(std::span<const std::uint8_t> data, std::size_t positions, std::size_t rotations,
                        std::size_t unpackRotations);

private:
    void Deserialize(std::span<const std::uint8_t> data, std::int32_t& syncCounter, std::span<Vec3> positions,
                     std::span<Quat> rotations, std::span<Quat> unpackRotations, std::span<std::uint8_t> lipInfo,
                     bool normalize) const;

    SelvikNetworkWriter networkWriter;
};

}  // namespace selvik
