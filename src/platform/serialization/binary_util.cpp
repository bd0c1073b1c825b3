#include "platform/serialization/binary_util.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include <fmt/format.h>

#include "platform/assets/data_node.h"

namespace selvik {
namespace {

constexpr std::string_view LIST_CLASS = "Selvik.LiveShare.AdxLipSyncDataList";
constexpr std::string_view DATA_CLASS = "Selvik.LiveShare.AdxLipSyncData";
constexpr std::string_view DATA_ARRAY_CLASS = "Selvik.LiveShare.AdxLipSyncData[]";

// The record kinds that a list of ours is written with.
enum Record : std::uint8_t {
    HEADER = 0,
    CLASS_WITH_ID = 1,
    CLASS_WITH_MEMBERS_AND_TYPES = 5,
    BINARY_ARRAY = 7,
    MEMBER_REFERENCE = 9,
    MESSAGE_END = 11,
    BINARY_LIBRARY = 12,
};

// How a member's type is told.
enum BinaryType : std::uint8_t { PRIMITIVE = 0, CLASS = 4 };
enum PrimitiveType : std::uint8_t { INT32 = 8, SINGLE = 11 };

/// The members of a lip-sync frame, in the order in which they are written.
constexpr std::array<std::string_view, 11> DATA_MEMBERS = {"frame", "msec", "width", "height", "tongue", "A",
                                                           "I",     "U",    "E",     "O",      "Vol"};

enum class Kind { List, Data };

struct ListObject {
    /// The array's id.
    std::int32_t list = 0;
};
struct ArrayObject {
    /// The ids of the elements.
    std::vector<std::int32_t> elements;
};
using Object = std::variant<ListObject, ArrayObject, AdxLipSyncData>;

/// Where a record is read, which fixes the records that may stand there. Each place allows only records that lead
/// deeper, so that a file cannot nest records without end.
enum class Place { Top, ListMember, ArrayElement };

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

    AdxLipSyncDataList Read() {
        if (U8() != HEADER) Fail("there is no stream header");
        const auto root = I32();
        I32();  // The header's own id, which nothing refers to.
        const auto major = I32(), minor = I32();
        if (major != 1 || minor != 0) Fail(fmt::format("the format's version is {}.{}, not 1.0", major, minor));
        while (ReadRecord(Place::Top)) {
        }
        if (at != bytes.size()) Fail("there are bytes after the end record");
        return Resolve(root);
    }

private:
    [[noreturn]] void Fail(const std::string& reason) const {
        throw AssetError(fmt::format("not a lip-sync list: at byte {}: {}", at, reason));
    }

    void Need(std::size_t count) const {
        if (bytes.size() - at < count) Fail("the data ends early");
    }
    std::uint8_t U8() {
        Need(1);
        return bytes[at++];
    }
    std::uint32_t U32() {
        Need(4);
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value |= std::uint32_t(bytes[at++]) << (8 * i);
        return value;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    float F32() { return std::bit_cast<float>(U32()); }
    /// Its length comes first, 7 bits to a byte.
    std::string String() {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = U8();
            if (shift == 28 && byte > 0x07) Fail("a text's length is out of range");
            length |= std::uint32_t(byte & 0x7f) << shift;
            if (!(byte & 0x80)) break;
        }
        Need(length);
        std::string text(reinterpret_cast<const char*>(bytes.data() + at), length);
        at += length;
        return text;
    }

    std::int32_t NewId() {
        const auto id = I32();
        if (id == 0) Fail("an object has the id 0");
        if (objects.contains(id)) Fail(fmt::format("object {} is written twice", id));
        return id;
    }
    void Library() {
        const auto id = I32();
        if (!libraries.insert(id).second) Fail(fmt::format("library {} is written twice", id));
        String();  // Whose it is does not matter: the class names alone are checked.
    }
    void KnownLibrary() {
        const auto id = I32();
        if (!libraries.contains(id)) Fail(fmt::format("library {} is not written before it is used", id));
    }

    /// Reads one record (after any libraries) at `place` and keeps the object it holds. Gives its id, or that of the
    /// object that it refers to; 0 after the end record.
    std::int32_t ReadRecord(Place place) {
        auto record = U8();
        for (; record == BINARY_LIBRARY; record = U8()) Library();
        const auto allowed = [&](std::initializer_list<Record> records) {
            return std::ranges::find(records, record) != records.end();
        };
        const bool fits =
            place == Place::Top ? allowed({CLASS_WITH_MEMBERS_AND_TYPES, CLASS_WITH_ID, BINARY_ARRAY, MESSAGE_END})
            : place == Place::ListMember ? allowed({MEMBER_REFERENCE, BINARY_ARRAY})
                                         : allowed({MEMBER_REFERENCE, CLASS_WITH_MEMBERS_AND_TYPES, CLASS_WITH_ID});
        if (!fits) Fail(fmt::format("a record of kind {} cannot stand here", record));
        switch (record) {
            case MESSAGE_END:
                return 0;
            case MEMBER_REFERENCE:
                return I32();
            case BINARY_ARRAY:
                return Array();
            case CLASS_WITH_ID: {
                const auto id = NewId();
                const auto metadata = I32();
                const auto kind = classes.find(metadata);
                if (kind == classes.end()) Fail(fmt::format("there is no class written as object {}", metadata));
                return Values(id, kind->second, place);
            }
            default: {
                const auto id = NewId();
                const auto kind = ClassMetadata();
                classes.emplace(id, kind);
                return Values(id, kind, place);
            }
        }
    }

    /// Checks that a class is one of ours, written with the members that we know.
    Kind ClassMetadata() {
        const auto name = String();
        if (name != LIST_CLASS && name != DATA_CLASS)
            Fail(fmt::format("the class \"{}\" is not one that is read", name));
        const auto kind = name == LIST_CLASS ? Kind::List : Kind::Data;
        const auto count = static_cast<std::size_t>(kind == Kind::List ? 1 : DATA_MEMBERS.size());
        if (static_cast<std::size_t>(I32()) != count) Fail(fmt::format("{} has other members", name));
        for (std::size_t member = 0; member < count; ++member)
            if (String() != (kind == Kind::List ? "List" : DATA_MEMBERS[member]))
                Fail(fmt::format("{} has other members", name));
        for (std::size_t member = 0; member < count; ++member)
            if (U8() != (kind == Kind::List ? CLASS : PRIMITIVE))
                Fail(fmt::format("{} has members of other types", name));
        if (kind == Kind::List) {
            if (String() != DATA_ARRAY_CLASS) Fail("List is not an array of lip-sync frames");
            KnownLibrary();
        } else {
            for (std::size_t member = 0; member < count; ++member)
                if (U8() != (member < 2 ? INT32 : SINGLE)) Fail(fmt::format("{} has members of other types", name));
        }
        KnownLibrary();
        return kind;
    }

    std::int32_t Values(std::int32_t id, Kind kind, Place place) {
        if (place == Place::ArrayElement && kind != Kind::Data) Fail("an element of List is not a lip-sync frame");
        if (kind == Kind::List) {
            // Kept before its array is read, so that the array cannot take its id.
            objects.emplace(id, ListObject{});
            std::get<ListObject>(objects[id]).list = ReadRecord(Place::ListMember);
            return id;
        }
        AdxLipSyncData data;
        data.frame = I32();
        data.msec = I32();
        for (float* value :
             {&data.width, &data.height, &data.tongue, &data.A, &data.I, &data.U, &data.E, &data.O, &data.Vol})
            *value = F32();
        objects.emplace(id, data);
        return id;
    }

    std::int32_t Array() {
        const auto id = NewId();
        if (U8() != 0) Fail("only arrays of one dimension are read");
        if (I32() != 1) Fail("only arrays of one dimension are read");
        const auto length = I32();
        // Every element takes at least a reference of 5 bytes.
        if (length < 0 || static_cast<std::size_t>(length) > (bytes.size() - at) / 5)
            Fail(fmt::format("an array of {} elements does not fit in the data", length));
        if (U8() != CLASS || String() != DATA_CLASS) Fail("an array does not hold lip-sync frames");
        KnownLibrary();
        objects.emplace(id, ArrayObject{});
        std::vector<std::int32_t> elements;
        elements.reserve(static_cast<std::size_t>(length));
        for (std::int32_t element = 0; element < length; ++element) elements.push_back(ReadRecord(Place::ArrayElement));
        std::get<ArrayObject>(objects[id]).elements = std::move(elements);
        return id;
    }

    /// Frames may be shared; a list or an array reached twice can only be reached through itself.
    template <class T>
    const T& Get(std::int32_t id, std::string_view what) {
        const auto object = objects.find(id);
        if (object == objects.end()) Fail(fmt::format("{} refers to object {}, which is not written", what, id));
        if (!reached.insert(id).second && !std::holds_alternative<AdxLipSyncData>(object->second))
            Fail(fmt::format("{} refers back to object {}, which makes a cycle", what, id));
        const auto* value = std::get_if<T>(&object->second);
        if (!value) Fail(fmt::format("{} refers to object {}, which is of another kind", what, id));
        return *value;
    }

    AdxLipSyncDataList Resolve(std::int32_t root) {
        const auto object = objects.find(root);
        if (object == objects.end()) Fail(fmt::format("the root, object {}, is not written", root));
        if (std::holds_alternative<AdxLipSyncData>(object->second))
            Fail(fmt::format("the root is a {}, not a {}", DATA_CLASS, LIST_CLASS));
        if (std::holds_alternative<ArrayObject>(object->second))
            Fail(fmt::format("the root is an array, not a {}", LIST_CLASS));
        const auto& list = Get<ListObject>(root, "the root");
        const auto& array = Get<ArrayObject>(list.list, "List");
        AdxLipSyncDataList result;
        result.List.reserve(array.elements.size());
        for (std::size_t element = 0; element < array.elements.size(); ++element)
            result.List.push_back(Get<AdxLipSyncData>(array.elements[element], fmt::format("List[{}]", element)));
        for (const auto& [id, unused] : objects)
            if (!reached.contains(id)) Fail(fmt::format("object {} is not part of the list", id));
        return result;
    }

    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    std::unordered_set<std::int32_t> libraries;
    /// The kind of each class record, by the id of the object that it came with.
    std::unordered_map<std::int32_t, Kind> classes;
    std::unordered_map<std::int32_t, Object> objects;
    std::unordered_set<std::int32_t> reached;
};

}  // namespace

template <>
AdxLipSyncDataList BinaryUtil::Deserialize<AdxLipSyncDataList>(std::span<const std::uint8_t> bytes) {
    return Reader(bytes).Read();
}

}  // namespace selvik
