/*
 * Checks the motion packet byte by byte: a counter, then positions, packed rotations, unpacked
 * rotations and five lip bytes, with no counts stored between them. The reader therefore has to be
 * told the same list sizes that the writer used. The first tests cover the 32-bit rotation word,
 * which leaves out w and has it rebuilt on reading, and compare reading many words with reading
 * one. The later ones cover whole packets, short or non-finite input, and the reader and writer
 * underneath.
 */
#include <cmath>
#include <limits>

#include <gmock/gmock.h>

#include "realtime/motion/motion_serializer.h"
#include "realtime/motion/selvik_network_reader.h"
#include "support/near.h"

namespace selvik {
namespace {

// The three raw fields of a packed rotation, before they are scaled back to the range around -1 to
// 1.
struct Fields {
    std::uint32_t x, y, z;
};

// From the lowest bit up, x and y take 11 bits each and z takes the top 10. The cast to unsigned
// comes first so that the last shift brings in zeros, which is why z needs no mask.
Fields FieldsOf(std::int32_t packed) {
    const auto bits = static_cast<std::uint32_t>(packed);
    return {bits & 0x7FF, (bits >> 11) & 0x7FF, bits >> 22};
}

/// Reads back the one rotation of a packet that has nothing else in it.
Quat ReadBack(std::int32_t packed) {
    // An empty packet is nine bytes, the counter's four and the lips' five. The word goes in at
    // offset 4, lowest byte first, which is where the rotations start when there are no positions.
    SyncMotionSerializer serializer;
    std::vector<std::uint8_t> bytes;
    const LipInfo silent;
    serializer.SyncMotionSerialize(0, {}, {}, {}, silent, bytes);
    const auto word = static_cast<std::uint32_t>(packed);
    bytes.insert(bytes.begin() + 4, {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8),
                                     static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 24)});
    std::int32_t counter = 0;
    // The span of one rotation is what tells the reader to take four bytes as a packed word before
    // the lips.
    Quat rotation;
    std::array<std::uint8_t, 5> lips{};
    serializer.SyncMotionDeserialize(bytes, counter, {}, {&rotation, 1}, {}, lips);
    return rotation;
}

// The first word is 1023 | 1023 << 11 | 511 << 22, a zero in each field, because zero is stored as
// the middle of the range.
TEST(MotionPacking, GivesTheKnownWords) {
    const struct {
        Quat rotation;
        std::uint32_t word;
    } cases[] = {
        {QuatXyzw(0, 0, 0, 1), 0x7FDFFBFF},
        {QuatXyzw(0, 0, 1, 0), 0xFF9FFBFF},
        {QuatXyzw(0.5f, 0.5f, 0.5f, 0.5f), 0xBFAFF5FE},
    };
    for (const auto& [rotation, word] : cases)
        EXPECT_EQ(static_cast<std::uint32_t>(MotionSerializer::packQuaternionToInt(rotation)), word) << rotation;
}

// x and y are stored as v * 1023 + 1023, and z as v * 511 + 511. For 0.5 that gives 1534.5 and
// 766.5, kept as 1534 and 766, which read back as 511 / 1023 and 255 / 511. As w is not stored,
// the identity with w = -1 comes back with w = 1, which is the same rotation.
TEST(MotionPacking, ReadsBackTheWorkedValues) {
    const struct {
        Quat rotation;
        Fields fields;
        Quat readBack;
    } cases[] = {
        {QuatXyzw(0, 0, 0, 1), {1023, 1023, 511}, QuatXyzw(0, 0, 0, 1)},
        {QuatXyzw(0, 0, 0, -1), {1023, 1023, 511}, QuatXyzw(0, 0, 0, 1)},
        {QuatXyzw(1, 0, 0, 0), {2046, 1023, 511}, QuatXyzw(1, 0, 0, 0)},
        {QuatXyzw(0, 0, 1, 0), {1023, 1023, 1022}, QuatXyzw(0, 0, 1, 0)},
        {QuatXyzw(0, 0, -1, 0), {1023, 1023, 0}, QuatXyzw(0, 0, -1, 0)},
        {QuatXyzw(0.5f, 0.5f, 0.5f, 0.5f),
         {1534, 1534, 766},
         QuatXyzw(511 / 1023.0f, 511 / 1023.0f, 255 / 511.0f, 0.5f)},
    };
    for (const auto& [rotation, fields, readBack] : cases) {
        const auto packed = MotionSerializer::packQuaternionToInt(rotation);
        const auto [x, y, z] = FieldsOf(packed);
        EXPECT_EQ(x, fields.x) << rotation;
        EXPECT_EQ(y, fields.y) << rotation;
        EXPECT_EQ(z, fields.z) << rotation;
        const auto read = ReadBack(packed);
        // The comparison is exact, because the expected values are written as the same float
        // divisions that the reader has to make.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(read[i], readBack[i]) << rotation << " component " << i;
    }
}

TEST(MotionPacking, TakesTheTopFieldWithoutItsSign) {
    // z' = 1000 sets bit 31; a sign-extending shift would give a z below -1.
    const auto packed = static_cast<std::int32_t>(1023u | 1023u << 11 | 1000u << 22);
    ASSERT_LT(packed, 0);
    // A sign-extending shift would turn 1000 into 1000 - 1024 = -24, and z into -535 / 511, about
    // -1.05, instead of 489 / 511.
    EXPECT_FLOAT_EQ(ReadBack(packed).z, (1000 - 511) / 511.0f);
}

TEST(MotionPacking, RebuildsWFromTheTableNotTheRoot) {
    // These fields read back with d = 1 - (x² + y² + z²) at about 0.499, which picks entry 49.
    const std::uint32_t x = 1023 + 44, y = 1023 + 8, z = 511 + 361;
    const auto readBack = ReadBack(static_cast<std::int32_t>(x | y << 11 | z << 22));
    const float d = 1 - (readBack.z * readBack.z + (readBack.x * readBack.x + readBack.y * readBack.y));
    ASSERT_NEAR(d, 0.499f, 0.0005f);
    // Entry 49 stands for 0.49 and gives w = 0.7, while the root of d itself would be about 0.706.
    // Computing the root directly would change the rotations that are read back.
    EXPECT_EQ(readBack.w, std::sqrt(0.49f));
    EXPECT_NE(readBack.w, std::sqrt(d));
    // Fields whose squares pass 1 give no w at all.
    EXPECT_EQ(ReadBack(static_cast<std::int32_t>(2046u | 2046u << 11 | 1022u << 22)).w, 0);
}

TEST(MotionPacking, ReadsManyWordsAsItReadsOne) {
    // Words taken many at a time must round exactly as one alone: every z, and x and y across their range, with the
    // squares' sum on both sides of 1.
    std::vector<std::uint8_t> words;
    for (std::uint32_t z = 0; z < 1024; ++z)
        for (const std::uint32_t xy : {0u, 1023u, 1024u + 7 * z % 1023, 2046u, 2047u}) {
            // y runs against x: x' = 0 goes with y' = 2046, 1023 with 1023, and 2046 with 0. The
            // modulo keeps x' = 2047 from taking the subtraction below zero, and gives 2046 again.
            const std::uint32_t word = xy | (2046 - xy % 2047) << 11 | z << 22;
            for (int shift = 0; shift < 32; shift += 8) words.push_back(static_cast<std::uint8_t>(word >> shift));
        }
    // There are 1024 * 5 = 5120 words, so 5117 are read, which leaves one over after the groups of
    // four.
    const std::size_t count = words.size() / 4 - 3;  // not a multiple of four
    std::vector<Quat> many(count), unit(count);
    const SyncMotionSerializer serializer;
    serializer.UnpackQuaternions(words.data(), many);
    // The third argument asks for normalised results, which are compared below with normalising
    // the single reading.
    serializer.UnpackQuaternions(words.data(), unit, true);
    for (std::size_t i = 0; i < count; ++i) {
        const auto* bytes = &words[4 * i];
        // The top byte is widened to unsigned before its shift, since a byte of 128 or more
        // shifted by 24 as an int would run into the sign bit.
        const Quat one = serializer.UnpackQuaternion(static_cast<std::int32_t>(
            bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24));
        for (int c = 0; c < 4; ++c) {
            ASSERT_EQ(many[i][c], one[c]) << "word " << i << " component " << c;
            // Only the normalised values get a tolerance; the plain ones above must match bit for
            // bit in value.
            ASSERT_NEAR(unit[i][c], Normalized(one)[c], 2.5e-7) << "word " << i << " component " << c;
        }
    }
}

TEST(MotionPacket, HoldsTheSectionsInOrder) {
    SyncMotionSerializer serializer;
    const std::vector positions{Vec3(1, 2, 3)};
    std::vector<std::uint8_t> bytes;
    serializer.SyncMotionSerialize(-2, positions, {}, {}, {10, 20, 30, 40, 50}, bytes);
    // 4 bytes of counter, 12 of position and 5 of lips make 21.
    EXPECT_EQ(bytes.size(), 21u);
    EXPECT_EQ(bytes.size(), SyncMotionSerializer::PacketSize(1, 0, 0));
    // Numbers are written lowest byte first: -2 is FE FF FF FF, and the position's leading 1.0f is
    // 00 00 80 3F.
    EXPECT_THAT(std::vector(bytes.begin(), bytes.begin() + 8),
                testing::ElementsAre(0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0x80, 0x3F));
    EXPECT_THAT(std::vector(bytes.end() - 5, bytes.end()), testing::ElementsAre(10, 20, 30, 40, 50));

    const std::vector rotations{QuatXyzw(0, 0, 1, 0), QuatXyzw(0.5f, 0.5f, 0.5f, 0.5f)};
    // A length other than 1 is deliberate here, as packing or normalising this rotation would
    // change it.
    const std::vector unpacked{QuatXyzw(0.1f, -0.2f, 0.3f, 2)};
    serializer.SyncMotionSerialize(7, positions, rotations, unpacked, {1, 2, 3, 4, 5}, bytes);
    // 4 + 12 + 2 * 4 + 16 + 5 = 45 bytes; the vector still held the 21 of the first packet and is
    // replaced, not appended to.
    ASSERT_EQ(bytes.size(), SyncMotionSerializer::PacketSize(1, 2, 1));
    bytes.push_back(99);  // More than the lists need is read up to them.

    std::int32_t counter = 0;
    Vec3 position;
    std::array<Quat, 2> readRotations;
    Quat readUnpacked;
    std::array<std::uint8_t, 5> lips{};
    serializer.SyncMotionDeserialize(bytes, counter, {&position, 1}, readRotations, {&readUnpacked, 1}, lips);
    EXPECT_EQ(counter, 7);
    EXPECT_EQ(position, Vec3(1, 2, 3));
    EXPECT_EQ(readRotations[0], QuatXyzw(0, 0, 1, 0));
    EXPECT_EQ(readRotations[1], ReadBack(static_cast<std::int32_t>(0xBFAFF5FE)));
    EXPECT_EQ(readUnpacked, unpacked[0]);  // Neither packed nor normalised.
    EXPECT_THAT(lips, testing::ElementsAre(1, 2, 3, 4, 5));
}

TEST(MotionPacket, ShortPacketsFailToRead) {
    SyncMotionSerializer serializer;
    const std::vector positions{Vec3(1, 2, 3)};
    std::vector<std::uint8_t> bytes;
    serializer.SyncMotionSerialize(1, positions, {}, {}, {}, bytes);
    std::int32_t counter = 0;
    Vec3 position;
    std::array<std::uint8_t, 5> lips{};
    // Reads only the first bytes of the 21-byte packet while still asking for one position, so the
    // cut decides which field runs out.
    const auto read = [&](std::size_t length) {
        serializer.SyncMotionDeserialize(std::span(bytes).first(length), counter, {&position, 1}, {}, {}, lips);
    };
    EXPECT_THROW(read(20), std::out_of_range);      // a lip byte short
    // The kind of exception depends on the field: a float cut short throws invalid_argument, while
    // the counter and single bytes throw out_of_range. Ten bytes end halfway through the
    // position's second float.
    EXPECT_THROW(read(10), std::invalid_argument);  // inside the vector
    EXPECT_THROW(read(2), std::out_of_range);       // inside the counter
    EXPECT_NO_THROW(read(21));
}

TEST(MotionPacket, PlaysOnlyWholePacketsOfFiniteNumbers) {
    constexpr float NAN_ = std::numeric_limits<float>::quiet_NaN();
    constexpr float INF = std::numeric_limits<float>::infinity();
    constexpr float BIG = std::numeric_limits<float>::max();
    // A packed word whose bits would read as a NaN is still a rotation.
    const Quat packedLikeNaN = ReadBack(static_cast<std::int32_t>(0x7FFFFFFF));
    const struct {
        Vec3 position;
        Quat packed, unpacked;
        // How many bytes are taken off the end of the finished packet.
        std::size_t cut;
        bool playable;
    } rows[] = {
        {Vec3(1, 2, 3), Quat(), QuatXyzw(0, 0, 0, 1), 0, true},
        {Vec3(BIG, -BIG, 0), packedLikeNaN, QuatXyzw(BIG, 0, 0, 1), 0, true},
        {Vec3(1, 2, 3), Quat(), QuatXyzw(0, 0, 0, 1), 1, false},
        {Vec3(1, NAN_, 3), Quat(), QuatXyzw(0, 0, 0, 1), 0, false},
        {Vec3(-INF, 2, 3), Quat(), QuatXyzw(0, 0, 0, 1), 0, false},
        {Vec3(1, 2, 3), Quat(), QuatXyzw(0, 0, 0, INF), 0, false},
        {Vec3(1, 2, 3), Quat(), QuatXyzw(0, -NAN_, 0, 1), 0, false},
    };
    SyncMotionSerializer serializer;
    std::vector<std::uint8_t> bytes;
    for (const auto& row : rows) {
        serializer.SyncMotionSerialize(1, {&row.position, 1}, {&row.packed, 1}, {&row.unpacked, 1}, {}, bytes);
        bytes.resize(bytes.size() - row.cut);
        // The three counts match the one position, one packed and one unpacked rotation written
        // above, 41 bytes in all, so the row with a cut of 1 falls one byte short.
        EXPECT_EQ(SyncMotionSerializer::CanPlay(bytes, 1, 1, 1), row.playable)
            << testing::PrintToString(row.position) << " " << testing::PrintToString(row.unpacked) << " cut "
            << row.cut;
    }
}

TEST(MotionPacket, ReaderNamesItselfPastTheEnd) {
    const std::vector<std::uint8_t> bytes{1, 2, 3, 4, 5};
    SelvikNetworkReader reader(bytes);
    // The first four bytes are taken lowest first, which makes 1 the low byte of the result, and
    // leaves a single byte to read.
    EXPECT_EQ(reader.ReadInt32(), 0x04030201);
    EXPECT_EQ(reader.ReadByte(), 5);
    try {
        reader.ReadByte();
        FAIL() << "read past the end";
    } catch (const std::out_of_range& error) {
        // The text is compared whole, so the message, including the type name at its end, is part
        // of what callers can rely on.
        EXPECT_STREQ(error.what(), "NetworkReader:ReadByte out of range:Selvik.SelvikNetworkReader");
    }
    SelvikNetworkReader shortReader(std::span(bytes).first(3));
    // Three bytes are one too few for a float, and the length is checked before the position moves
    // on.
    EXPECT_THROW(shortReader.ReadSingle(), std::invalid_argument);
    EXPECT_EQ(shortReader.ReadByte(), 1);  // A failed float takes nothing.
}

TEST(MotionPacket, WriterReusesAnArrayOfTheRightLength) {
    SelvikNetworkWriter writer;
    writer.Write(std::int32_t{0x01020304});
    std::vector<std::uint8_t> same(4, 0), shorter(3, 0), empty;
    const auto* storage = same.data();
    // The three arrays have the right length, one byte too few and none. All must end up with the
    // same four bytes, which also shows that copying out does not empty the writer.
    for (auto* bytes : {&same, &shorter, &empty}) {
        writer.ToArray(*bytes);
        EXPECT_THAT(*bytes, testing::ElementsAre(4, 3, 2, 1));
    }
    // An unchanged address shows that the array of the right length was filled in place and not
    // allocated again.
    EXPECT_EQ(same.data(), storage);
    // Going back to zero also shortens what is copied out: after one new byte the result is that
    // byte alone, without the three older ones behind it.
    writer.SeekZero();
    writer.Write(std::uint8_t{9});
    EXPECT_THAT(writer.ToArray(), testing::ElementsAre(9));
}

}  // namespace
}  // namespace selvik
