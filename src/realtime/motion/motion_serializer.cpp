/*
 * Converts a performer's pose to and from a fixed packet layout. Writing goes through one reused
 * writer, section after section, and reading must follow the same order, as nothing in the packet
 * marks where a section starts. Deserialize copies a complete packet straight from memory on a
 * little-endian host and otherwise goes value by value through a reader. Packed rotations are
 * opened four at a time where SSE2 is present, with the scalar code for the rest, and both must
 * give the same values. CanPlay is a separate test: Deserialize does not call it, so a caller has
 * to run it before playing data from a peer.
 */
#include "realtime/motion/motion_serializer.h"

#include <bit>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

#include "platform/math/rotation_arrays.h"
#include "realtime/motion/selvik_network_reader.h"

namespace selvik {
namespace {

// The fast path copies packet bytes straight over these types, so padding or another member order
// would scramble them.
static_assert(sizeof(Vec3) == 3 * sizeof(float) && sizeof(Quat) == 4 * sizeof(float) && offsetof(Quat, x) == 0,
              "vectors and rotations are read as floats in the packet's order");

// Assembled byte by byte, so neither the host's byte order nor the address's alignment matters.
// The casts to unsigned keep a top byte of 0x80 or more from overflowing a signed shift.
std::int32_t Word(const std::uint8_t* bytes) {
    return static_cast<std::int32_t>(bytes[0] | static_cast<std::uint32_t>(bytes[1]) << 8 |
                                     static_cast<std::uint32_t>(bytes[2]) << 16 |
                                     static_cast<std::uint32_t>(bytes[3]) << 24);
}

}  // namespace

MotionSerializer::MotionSerializer() {
    // Entry i is the root of i hundredths: entry 25 holds 0.5 and entry 100 holds 1.
    for (int i = 0; i < APPROXIMATE_SQRT_VALUE_COUNT; ++i)
        approximateSqrtValues[i] = std::sqrt(static_cast<float>(i) / 100.0f);
}

std::int32_t MotionSerializer::packQuaternionToInt(Quat rotation) {
    auto q = Normalized(rotation);
    // A rotation and its negation turn alike. The reader always takes w as the non-negative root,
    // so a negative w has to be flipped along with the other three before it is dropped.
    if (q.w < 0) q = -q;
    // Maps -1..1 to 0..2046, which fits 11 bits. An x of 0.5 gives 1534.5, cut to 1534, and reads
    // back as 511 / 1023, about 0.4995. The mask is wider than the field, so it is the normalising
    // above that keeps x out of y's bits.
    const auto x = static_cast<std::uint32_t>(static_cast<std::int32_t>(q.x * 1023.0f + 1023.0f) & 0xFFFF);
    const auto y = static_cast<std::uint32_t>(static_cast<std::int32_t>(q.y * 1023.0f + 1023.0f) & 0xFFFF);
    // Maps -1..1 to 0..1022 for the 10 bits left, so z has steps twice as coarse as x and y.
    const auto z = static_cast<std::uint32_t>(static_cast<std::int32_t>(q.z * 511.0f + 511.0f));
    return static_cast<std::int32_t>(x | y << 11 | z << 22);
}

Quat MotionSerializer::UnpackQuaternion(std::int32_t packed) const {
    const auto bits = static_cast<std::uint32_t>(packed);
    // z takes the top bits, so the shift must not carry the sign down with it.
    const float x = static_cast<float>(static_cast<int>(bits & 0x7FF) - 1023) / 1023.0f;
    const float y = static_cast<float>(static_cast<int>((bits >> 11) & 0x7FF) - 1023) / 1023.0f;
    const float z = static_cast<float>(static_cast<int>(bits >> 22) - 511) / 511.0f;
    // Summed in the same order as in the SSE2 code; another grouping could round differently and
    // pick a neighbouring table entry.
    const float d = 1.0f - (z * z + (x * x + y * y));
    // d is at most 1, so the index ends at 100. A d of 0.255 picks entry 25 and gives w = 0.5
    // where the true root is about 0.505. Rounding, or a field value the packer does not produce,
    // can push d below 0.
    const float w = d < 0 ? 0.0f : approximateSqrtValues[static_cast<int>(d * 100.0f)];
    return QuatXyzw(x, y, z, w);
}

void SyncMotionSerializer::SyncMotionSerialize(std::int32_t syncCounter, std::span<const Vec3> positions,
                                               std::span<const Quat> rotations, std::span<const Quat> unpackRotations,
                                               LipInfo lipInfo, std::vector<std::uint8_t>& bytes) {
    // The writer is a member whose buffer is used again for each packet, so it has to be wound
    // back first; this is also why two calls must not overlap.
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

void MotionSerializer::UnpackQuaternions(const std::uint8_t* words, std::span<Quat> rotations, bool normalize) const {
    std::size_t i = 0;
#if defined(__SSE2__)
    // Four words at a time, rounded exactly as `UnpackQuaternion` rounds one.
    const __m128i field = _mm_set1_epi32(0x7FF);
    const __m128 zero = _mm_setzero_ps();
    // Takes whole groups only, as a group reads 16 bytes and writes four rotations.
    for (; i + 4 <= rotations.size(); i += 4) {
        // An unaligned load, since the words follow a section whose length need not be a multiple
        // of 16.
        const __m128i packed = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + 4 * i));
        const auto part = [](__m128i bits, int middle) {
            return _mm_div_ps(_mm_cvtepi32_ps(_mm_sub_epi32(bits, _mm_set1_epi32(middle))),
                              _mm_set1_ps(static_cast<float>(middle)));
        };
        __m128 x = part(_mm_and_si128(packed, field), 1023);
        __m128 y = part(_mm_and_si128(_mm_srli_epi32(packed, 11), field), 1023);
        // A logical shift brings in zeros from above, so the top field needs no mask.
        __m128 z = part(_mm_srli_epi32(packed, 22), 511);
        const __m128 d =
            _mm_sub_ps(_mm_set1_ps(1), _mm_add_ps(_mm_mul_ps(z, z), _mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y))));
        __m128i index = _mm_cvttps_epi32(_mm_mul_ps(d, _mm_set1_ps(100)));
        // The arithmetic shift turns a negative index into all ones, and the and-not then makes it
        // 0, so the table is not read before its start.
        index = _mm_andnot_si128(_mm_srai_epi32(index, 31), index);
        alignas(16) std::int32_t at[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(at), index);
        __m128 w = _mm_setr_ps(approximateSqrtValues[at[0]], approximateSqrtValues[at[1]], approximateSqrtValues[at[2]],
                               approximateSqrtValues[at[3]]);
        w = _mm_andnot_ps(_mm_cmplt_ps(d, zero), w);
        if (normalize) {
            const __m128 length = _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y)),
                                                         _mm_add_ps(_mm_mul_ps(z, z), _mm_mul_ps(w, w))));
            // Three fields and the table never give a rotation of no length, but the identity stands for one.
            const __m128 some = _mm_cmpgt_ps(length, _mm_set1_ps(1e-5f));
            // Where the length is too small the mask replaces the quotient, even an infinite one,
            // by 0. Then x, y and z come out as 0, and w is set to 1 below.
            const __m128 inverse = _mm_and_ps(some, _mm_div_ps(_mm_set1_ps(1), length));
            x = _mm_mul_ps(x, inverse);
            y = _mm_mul_ps(y, inverse);
            z = _mm_mul_ps(z, inverse);
            w = _mm_or_ps(_mm_mul_ps(w, inverse), _mm_andnot_ps(some, _mm_set1_ps(1)));
        }
        // Turns one register per component into one per rotation: afterwards `x` holds all of
        // rotation i, `y` that of i + 1, and so on.
        _MM_TRANSPOSE4_PS(x, y, z, w);
        _mm_storeu_ps(&rotations[i].x, x);
        _mm_storeu_ps(&rotations[i + 1].x, y);
        _mm_storeu_ps(&rotations[i + 2].x, z);
        _mm_storeu_ps(&rotations[i + 3].x, w);
    }
#endif
    // Takes what the groups left over, or everything without SSE2. Of 10 rotations, 8 go in two
    // groups and the last 2 here.
    for (; i < rotations.size(); ++i) {
        rotations[i] = UnpackQuaternion(Word(words + 4 * i));
        if (normalize) rotations[i] = Normalized(rotations[i]);
    }
}

void SyncMotionSerializer::SyncMotionDeserialize(std::span<const std::uint8_t> data, std::int32_t& syncCounter,
                                                 std::span<Vec3> positions, std::span<Quat> rotations,
                                                 std::span<Quat> unpackRotations,
                                                 std::span<std::uint8_t> lipInfo) const {
    Deserialize(data, syncCounter, positions, rotations, unpackRotations, lipInfo, false);
}

void SyncMotionSerializer::SyncMotionDeserializeNormalized(std::span<const std::uint8_t> data,
                                                           std::int32_t& syncCounter, std::span<Vec3> positions,
                                                           std::span<Quat> rotations, std::span<Quat> unpackRotations,
                                                           std::span<std::uint8_t> lipInfo) const {
    Deserialize(data, syncCounter, positions, rotations, unpackRotations, lipInfo, true);
}

void SyncMotionSerializer::Deserialize(std::span<const std::uint8_t> data, std::int32_t& syncCounter,
                                       std::span<Vec3> positions, std::span<Quat> rotations,
                                       std::span<Quat> unpackRotations, std::span<std::uint8_t> lipInfo,
                                       bool normalize) const {
    // For 1 position, 20 packed and 2 full rotations and 5 lip bytes: 4 + 12 + 80 + 32 + 5 = 133.
    const std::size_t length =
        4 + 12 * positions.size() + 4 * rotations.size() + 16 * unpackRotations.size() + lipInfo.size();
    if (std::endian::native == std::endian::little && data.size() >= length) {
        // The whole layout is there, so the values are copied as they lie, with no test for each byte.
        const std::uint8_t* at = data.data();
        syncCounter = Word(at);
        at += 4;
        // The test for empty is needed because an empty span has no first element whose address
        // could be taken.
        if (!positions.empty()) std::memcpy(&positions[0].x, at, 12 * positions.size());
        at += 12 * positions.size();
        UnpackQuaternions(at, rotations, normalize);
        at += 4 * rotations.size();
        if (!unpackRotations.empty()) std::memcpy(&unpackRotations[0].x, at, 16 * unpackRotations.size());
        at += 16 * unpackRotations.size();
        if (!lipInfo.empty()) std::memcpy(lipInfo.data(), at, lipInfo.size());
        // The packed rotations were already normalised while being unpacked, so only the full ones
        // remain.
        if (normalize) NormalizeEach(unpackRotations);
        return;
    }
    // Reached by a packet that is too short, or on a big-endian host. The outputs fill in packet
    // order, so a throw leaves the earlier ones written and none normalised.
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
    if (normalize) {
        NormalizeEach(rotations);
        NormalizeEach(unpackRotations);
    }
}

std::size_t SyncMotionSerializer::PacketSize(std::size_t positions, std::size_t rotations,
                                             std::size_t unpackRotations) {
    // Agrees with the length in Deserialize only when the caller's lip span is as long as LipInfo.
    return 4 + 12 * positions + 4 * rotations + 16 * unpackRotations + sizeof(LipInfo);
}

bool SyncMotionSerializer::CanPlay(std::span<const std::uint8_t> data, std::size_t positions, std::size_t rotations,
                                   std::size_t unpackRotations) {
    // Comes first because the checks below read without testing the length again.
    if (data.size() < PacketSize(positions, rotations, unpackRotations)) return false;
    // A float is a NaN or an infinity when its exponent bits are all set; the packed words hold no floats.
    const auto finite = [](const std::uint8_t* at, std::size_t floats) {
        // Gathers the results without leaving early. 1.0 is 0x3F800000 and passes; infinity is
        // 0x7F800000 and sets the flag, as does a NaN of either sign.
        std::uint32_t any = 0;
        for (std::size_t i = 0; i < floats; ++i)
            any |=
                static_cast<std::uint32_t>((static_cast<std::uint32_t>(Word(at + 4 * i)) & 0x7F800000u) == 0x7F800000u);
        return any == 0;
    };
    const std::uint8_t* at = data.data() + 4;
    if (!finite(at, 3 * positions)) return false;
    // Steps over the positions and the packed words to the full rotations, four floats each.
    return finite(at + 12 * positions + 4 * rotations, 4 * unpackRotations);
}

}  // namespace selvik
