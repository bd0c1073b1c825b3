#include "realtime/motion/motion_serializer.h"

#include <cmath>

#include "realtime/motion/selvik_network_reader.h"

namespace selvik {

MotionSerializer::MotionSerializer() {
    for (int i = 0; i < APPROXIMATE_SQRT_VALUE_COUNT; ++i)
        approximateSqrtValues[i] = std::sqrt(static_cast<float>(i) / 100.0f);
}

std::int32_t MotionSerializer::packQuaternionToInt(Quat rotation) {
    auto q = Normalized(rotation);
    if (q.w < 0) q = -q;
    const auto x = static_cast<std::uint32_t>(static_cast<std::int32_t>(q.x * 1023.0f + 1023.0f) & 0xFFFF);
    const auto y = static_cast<std::uint32_t>(static_cast<std::int32_t>(q.y * 1023.0f + 1023.0f) & 0xFFFF);
    const auto z = static_cast<std::uint32_t>(static_cast<std::int32_t>(q.z * 511.0f + 511.0f));
    return static_cast<std::int32_t>(x | y << 11 | z << 22);
}

Quat MotionSerializer::UnpackQuaternion(std::int32_t packed) const {
    const auto bits = static_cast<std::uint32_t>(packed);
    // z takes the top bits, so the shift must not carry the sign down with it.
    const float x = static_cast<float>(static_cast<int>(bits & 0x7FF) - 1023) / 1023.0f;
    const float y = static_cast<float>(static_cast<int>((bits >> 11) & 0x7FF) - 1023) / 1023.0f;
    const float z = static_cast<float>(static_cast<int>(bits >> 22) - 511) / 511.0f;
    const float d = 1.0f - (z * z + (x * x + y * y));
    const float w = d < 0 ? 0.0f : approximateSqrtValues[static_cast<int>(d * 100.0f)];
    return QuatXyzw(x, y, z, w);
}

void SyncMotionSerializer::SyncMotionSerialize(std::int32_t syncCounter, std::span<const Vec3> positions,
                                               std::span<const Quat> rotations, std::span<const Quat> unpackRotations,
                                               LipInfo lipInfo, std::vector<std::uint8_t>& bytes) {
    networkWriter.SeekZero();
    networkWriter.Write(syncCounter);
    for (const auto& position : positions) networkWriter.Write(position);
    for (const auto& rotation : rotations) networkWriter.Write(packQuaternionToInt(rotation));
    for (const auto& rotation : unpackRotations) {
        networkWriter.Write(rotation.x);
        networkWriter.Write(rotation.y);
        networkWriter.Write(rotation.z);
        networkWriter.Write(rotation.w);
    }
    for (const auto weight : {lipInfo.WeightA, lipInfo.WeightI, lipInfo.WeightU, lipInfo.WeightE, lipInfo.WeightO})
        networkWriter.Write(weight);
    networkWriter.ToArray(bytes);
}

void SyncMotionSerializer::SyncMotionDeserialize(std::span<const std::uint8_t> data, std::int32_t& syncCounter,
                                                 std::span<Vec3> positions, std::span<Quat> rotations,
                                                 std::span<Quat> unpackRotations,
                                                 std::span<std::uint8_t> lipInfo) const {
    SelvikNetworkReader reader(data);
    syncCounter = reader.ReadInt32();
    for (auto& position : positions) position = reader.ReadVector3();
    for (auto& rotation : rotations) rotation = UnpackQuaternion(reader.ReadInt32());
    for (auto& rotation : unpackRotations) {
        const float x = reader.ReadSingle();
        const float y = reader.ReadSingle();
        const float z = reader.ReadSingle();
        const float w = reader.ReadSingle();
        rotation = QuatXyzw(x, y, z, w);
    }
    for (auto& weight : lipInfo) weight = reader.ReadByte();
}

std::size_t SyncMotionSerializer::PacketSize(std::size_t positions, std::size_t rotations,
                                             std::size_t unpackRotations) {
    return 4 + 12 * positions + 4 * rotations + 16 * unpackRotations + sizeof(LipInfo);
}

}  // namespace selvik
