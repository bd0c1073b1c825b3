/*
 * Checks that BinaryUtil reads lip-sync lists in the .NET binary serialization format (NRBF) and
 * refuses anything else. Small helpers put records together byte by byte, and the tests join them
 * into whole streams: header, library, list, array, frames and end record. The same Frame(i)
 * supplies both the bytes written and the values expected back. Two files made by another writer
 * are read as well if they are present.
 */
#include "platform/serialization/binary_util.h"

#include <bit>

#include <gmock/gmock.h>

#include "platform/assets/data_node.h"
#include "platform/base/files.h"

namespace selvik {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

AdxLipSyncDataList Read(std::string_view bytes) {
    return BinaryUtil::Deserialize<AdxLipSyncDataList>(
        {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

/// What both files from outside hold at `i`, and what the lists written here hold too.
AdxLipSyncData Frame(int i) {
    AdxLipSyncData data{.frame = i, .msec = 33 * i, .width = 0.5f, .height = 0.25f, .Vol = -6};
    float* vowels[] = {&data.A, &data.I, &data.U, &data.E, &data.O};
    *vowels[i % 5] = 1;
    return data;
}

// Records written by hand, so that each fault can be put exactly where it matters.
std::string I32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    return {char(bits), char(bits >> 8), char(bits >> 16), char(bits >> 24)};
}
std::string F32(float value) { return I32(std::bit_cast<std::int32_t>(value)); }
// The length is written as a single byte, which the format allows only up to 127 characters.
std::string Str(std::string_view text) { return char(text.size()) + std::string(text); }

// These strings are built at start-up in the order they are written, so each may use only those
// above it; WRITTEN therefore comes last.
const std::string LIST = "Selvik.LiveShare.AdxLipSyncDataList", DATA = "Selvik.LiveShare.AdxLipSyncData";
// The kind byte is made with std::string(1, '\0') because a literal "\0" would be taken as an
// empty C string. The root's id 1 follows, then -1 and the version 1.0.
const std::string HEADER = std::string(1, '\0') + I32(1) + I32(-1) + I32(1) + I32(0);
const std::string LIBRARY = "\x0c" + I32(2) + Str("Content, Version=0.0.0.0");
const std::string END = "\x0b";

std::string Ref(int id) { return "\x09" + I32(id); }
// Writes a class with the single member List. The first I32(2) names the library of the member's
// type, the second that of the class itself; `member` is the value, either a reference or the
// whole array.
std::string ListRecord(int id, const std::string& member, const std::string& name = LIST) {
    return "\x05" + I32(id) + Str(name) + I32(1) + Str("List") + "\x04" + Str(DATA + "[]") + I32(2) + I32(2) + member;
}
// `length` is written as given and not compared with `elements`, so a test can announce more
// elements than follow, or a negative number.
std::string ArrayRecord(int id, int length, const std::string& elements) {
    return "\x07" + I32(id) + '\0' + I32(1) + I32(length) + "\x04" + Str(DATA) + I32(2) + elements;
}
// The order has to match the member names in DataRecord, since the values carry no names: two
// integers and nine floats, 44 bytes in all.
std::string Values(int i) {
    const auto frame = Frame(i);
    std::string values = I32(frame.frame) + I32(frame.msec);
    for (const float value :
         {frame.width, frame.height, frame.tongue, frame.A, frame.I, frame.U, frame.E, frame.O, frame.Vol})
        values += F32(value);
    return values;
}
// Describes the class before its values: eleven names, eleven zero bytes marking primitive
// members, then a type code for each, 08 for the two integers and 0b for the nine floats.
std::string DataRecord(int id, int i, const std::string& name = DATA) {
    std::string record = "\x05" + I32(id) + Str(name) + I32(11);
    for (const char* member : {"frame", "msec", "width", "height", "tongue", "A", "I", "U", "E", "O", "Vol"})
        record += Str(member);
    return record + std::string(11, '\0') + "\x08\x08" + std::string(9, '\x0b') + I32(2) + Values(i);
}
// Writes values without a class description. `metadata` is the id of an earlier record whose class
// is used again, as -5 and 6 do with -4 in WRITTEN.
std::string DataWithId(int id, int metadata, int i) { return "\x01" + I32(id) + I32(metadata) + Values(i); }

/// Three frames: one inline with its class, one inline sharing that class, one by reference.
const std::string WRITTEN = HEADER + LIBRARY + ListRecord(1, Ref(3)) +
                            ArrayRecord(3, 3, DataRecord(-4, 0) + DataWithId(-5, -4, 1) + Ref(6)) +
                            DataWithId(6, -4, 2) + END;

std::optional<std::string> OutsideFile(const char* name) {
    return ReadFile(ProgramFolder() / "../../../../shared/data" / name);
}

TEST(NrbfReader, ReadsFramesInlineAndByReference) {
    const auto list = Read(WRITTEN);
    // Frame 2 is written after the array that refers to it, so references must also be resolved
    // forwards, and the result keeps the array's order.
    EXPECT_THAT(list.List, testing::ElementsAre(Frame(0), Frame(1), Frame(2)));
    // The array may also stand inside the list.
    EXPECT_EQ(Read(HEADER + LIBRARY + ListRecord(1, ArrayRecord(2, 1, DataRecord(3, 0))) + END).List.size(), 1);
    EXPECT_THAT(Read(HEADER + LIBRARY + ListRecord(1, ArrayRecord(2, 0, "")) + END).List, testing::IsEmpty());
}

TEST(NrbfReader, ReadsTheListsOfAnotherWriter) {
    for (const char* name : {"lips_inline.nrbf", "lips_referenced.nrbf"}) {
        const auto bytes = OutsideFile(name);
        // Without the outside files the test is skipped, not failed.
        if (!bytes) GTEST_SKIP() << "there is no " << name;
        EXPECT_THAT(Read(*bytes).List, testing::ElementsAre(Frame(0), Frame(1), Frame(2), Frame(3), Frame(4))) << name;
    }
}

TEST(NrbfReader, RefusesEveryCutOfAList) {
    std::vector<std::string> lists{WRITTEN};
    for (const char* name : {"lips_inline.nrbf", "lips_referenced.nrbf"})
        if (auto bytes = OutsideFile(name)) lists.push_back(std::move(*bytes));
    // Tries every length from zero up to one byte short of the whole. Even a stream lacking only
    // its end record must be refused.
    for (const auto& list : lists)
        for (std::size_t length = 0; length < list.size(); ++length)
            EXPECT_THROW(Read(std::string_view(list).substr(0, length)), AssetError) << length << " of " << list.size();
}

TEST(NrbfReader, RefusesWhatIsNotExactlyOneList) {
    // Wraps elements in an otherwise correct list and leaves out the end record, so that a case
    // can add records after the array or stop early.
    const auto inArray = [](const std::string& elements, int length = 1) {
        return HEADER + LIBRARY + ListRecord(1, Ref(3)) + ArrayRecord(3, length, elements);
    };
    // Each case breaks one rule, and the text beside it must occur in the error. In the last one,
    // the first 13 bytes of the header are the kind and three numbers, so the 2 put after them
    // replaces the minor version and gives 1.2.
    const std::pair<std::string, const char*> CASES[] = {
        {inArray(Ref(9)) + END, "object 9, which is not written"},
        {inArray(DataRecord(4, 0, "Selvik.LiveShare.Other")) + END, "\"Selvik.LiveShare.Other\" is not one"},
        {HEADER + LIBRARY + ListRecord(1, Ref(3), "System.Object") + END, "\"System.Object\" is not one"},
        {inArray("", 0x7fffffff) + END, "does not fit"},
        {inArray("", -1) + END, "does not fit"},
        {inArray(Ref(3)) + END, "object 3, which makes a cycle"},
        {HEADER + LIBRARY + ListRecord(1, Ref(1)) + END, "object 1, which makes a cycle"},
        {inArray(Ref(1)) + END, "object 1, which makes a cycle"},
        {inArray(DataRecord(4, 0)) + ListRecord(5, Ref(3)) + END, "object 5 is not part of the list"},
        {inArray(DataRecord(4, 0)) + DataWithId(5, 4, 1) + END, "object 5 is not part of the list"},
        {inArray(DataRecord(4, 0)) + HEADER + END, "kind 0 cannot stand here"},
        {inArray(DataRecord(4, 0)) + "\x15" + END, "kind 21 cannot stand here"},
        {inArray(DataRecord(4, 0)) + END + END, "after the end record"},
        {inArray(DataRecord(4, 0)), "ends early"},
        {inArray(DataRecord(1, 0)) + END, "object 1 is written twice"},
        {inArray(ListRecord(4, Ref(3))) + END, "not a lip-sync frame"},
        {inArray(DataWithId(4, 1, 0)) + END, "not a lip-sync frame"},
        {inArray(DataWithId(4, 7, 0)) + END, "no class written as object 7"},
        {HEADER + ListRecord(1, Ref(3)) + END, "library 2 is not written"},
        {HEADER + LIBRARY + DataRecord(1, 0) + END, "the root is a Selvik.LiveShare.AdxLipSyncData, not"},
        {HEADER + LIBRARY + ArrayRecord(1, 0, "") + END, "the root is an array"},
        {HEADER + LIBRARY + ListRecord(1, Ref(4)) + DataRecord(4, 0) + END, "which is of another kind"},
        {HEADER.substr(0, 13) + I32(2) + LIBRARY + END, "version is 1.2"},
    };
    for (const auto& [bytes, reason] : CASES)
        EXPECT_THAT([&] { Read(bytes); }, ThrowsMessage<AssetError>(HasSubstr(reason))) << reason;
}

}  // namespace
}  // namespace selvik
