/*
 * Turns room messages into bytes and back, and gives error codes their names. Encode writes a kind
 * byte and then the message's fields through a Writer; Decode checks the size, reads the kind,
 * lets DecodeKind pick the matching type and fills it through a Reader. The layout carries no
 * field names or tags, so a Put and its Get must handle the same fields in the same order. Writer
 * and Reader share the limits on text, list length and depth, and the Reader also caps the number
 * of values. Input that breaks a rule ends in a WireError.
 */
#include "platform/room/wire.h"

#include <bit>
#include <cmath>
#include <cstring>

#include <boost/describe/enum_to_string.hpp>

namespace selvik {

namespace {

template <class Enum>
std::string EnumName(Enum value) {
    // The lookup covers the enumerators listed in SELVIK_ENUM, so one left out there prints as its
    // number, as does a code such as 9 that has no name.
    const char* name = boost::describe::enum_to_string(value, nullptr);
    return name ? std::string(name) : std::to_string(static_cast<std::int64_t>(value));
}

}  // namespace

std::string NameOf(ConnectErrorCode code) { return EnumName(code); }
std::string NameOf(RoomErrorCode code) { return EnumName(code); }

}  // namespace selvik

namespace selvik::wire {

namespace {

WireError TooLong(std::size_t count, std::size_t limit) {
    return WireError("a list of " + std::to_string(count) + " items is longer than the " + std::to_string(limit) +
                     " allowed");
}

WireError TooLongMessage(std::size_t bytes) {
    return WireError("the message of " + std::to_string(bytes) + " bytes is longer than the " +
                     std::to_string(MAX_MESSAGE_BYTES) + " allowed");
}

// Every message starts with one byte that says which it is: its place in `Message`, from 1.
constexpr std::size_t KINDS = std::variant_size_v<Message>;

// Appends fields to one growing buffer, without padding. Fixed-size fields are not checked against
// the message limit as they are written; text, lists and the final Take do that.
class Writer {
public:
    void U8(std::uint8_t value) { bytes.push_back(value); }
    void U32(std::uint32_t value) { Little(value); }
    void I32(std::int32_t value) { Little(static_cast<std::uint32_t>(value)); }
    void U64(std::uint64_t value) { Little(value); }
    void F32(float value) { Little(std::bit_cast<std::uint32_t>(value)); }
    void F64(double value) { Little(std::bit_cast<std::uint64_t>(value)); }
    void Bool(bool value) { U8(value ? 1 : 0); }

    void Count(std::size_t count, std::size_t limit) {
        // Comes before the cast, which would otherwise cut a count beyond 32 bits down to a wrong
        // small one.
        if (count > limit) throw TooLong(count, limit);
        U32(static_cast<std::uint32_t>(count));
    }
    void Text(std::string_view text) {
        Count(text.size(), RoomValue::MAX_TEXT_BYTES);
        bytes.insert(bytes.end(), text.begin(), text.end());
        Check();
    }
    void Vector3(Vec3 value) {
        for (int i = 0; i < 3; ++i) F32(value[i]);
    }
    void Vector4(Quat value) {
        F32(value.x);
        F32(value.y);
        F32(value.z);
        F32(value.w);
    }
    void Bytes(const std::vector<std::uint8_t>& value) {
        Count(value.size(), RoomValue::MAX_ITEMS);
        bytes.insert(bytes.end(), value.begin(), value.end());
        Check();
    }
    void Ids(const std::vector<std::uint32_t>& ids) {
        Count(ids.size(), RoomValue::MAX_ITEMS);
        for (const auto id : ids) U32(id);
        Check();
    }

    template <class T, class Each>
    void List(const std::vector<T>& items, Each each) {
        Count(items.size(), RoomValue::MAX_ITEMS);
        for (const auto& item : items) each(item);
        Check();
    }

    // Writes the kind byte, then the payload. The byte is the index in RoomValue::Storage, so
    // reordering the kinds changes the wire format. Callers start at depth 1 and a boxed array
    // adds one for its items: depth 8 is written, depth 9 throws.
    void Value(const RoomValue& value, std::size_t depth) {
        if (depth > RoomValue::MAX_DEPTH)
            throw WireError("a value is nested deeper than the " + std::to_string(RoomValue::MAX_DEPTH) +
                            " levels allowed");
        U8(static_cast<std::uint8_t>(value.GetKind()));
        std::visit([&](const auto& held) { Held(held, depth); }, value.Value());
    }
    void Values(const std::vector<RoomValue>& values, std::size_t depth) {
        List(values, [&](const RoomValue& value) { Value(value, depth); });
    }
    void Parameters(const RoomParameters& parameters) {
        Count(parameters.size(), RoomValue::MAX_ITEMS);
        // Keys go out in the map's sorted order, so equal parameters give equal bytes whatever the
        // order of insertion.
        for (const auto& [key, value] : parameters) {
            Text(key);
            Value(value, 1);
        }
        Check();
    }

    // Moves the buffer out, so the writer is finished after this call.
    std::vector<std::uint8_t> Take() {
        Check();
        return std::move(bytes);
    }

private:
    template <class T>
    void Little(T value) {
        // Lowest byte first, whatever the machine's own order: 0x01020304 goes out as 04 03 02 01.
        // Signed and floating-point values are turned into unsigned ones beforehand, so the shift
        // works on plain bits.
        for (std::size_t i = 0; i < sizeof(T); ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    // Checked along the way too, so that a huge list fails before it has all been written.
    void Check() const {
        if (bytes.size() > MAX_MESSAGE_BYTES) throw TooLongMessage(bytes.size());
    }

    // A null is its kind byte alone.
    void Held(std::monostate, std::size_t) {}
    void Held(std::uint8_t value, std::size_t) { U8(value); }
    void Held(bool value, std::size_t) { Bool(value); }
    void Held(std::int32_t value, std::size_t) { I32(value); }
    void Held(std::uint32_t value, std::size_t) { U32(value); }
    void Held(float value, std::size_t) { F32(value); }
    void Held(const std::string& value, std::size_t) { Text(value); }
    void Held(Vec3 value, std::size_t) { Vector3(value); }
    void Held(Quat value, std::size_t) { Vector4(value); }
    void Held(const std::vector<std::uint8_t>& value, std::size_t) { Bytes(value); }
    void Held(const std::vector<std::int32_t>& value, std::size_t) {
        List(value, [&](std::int32_t item) { I32(item); });
    }
    void Held(const std::vector<float>& value, std::size_t) {
        List(value, [&](float item) { F32(item); });
    }
    void Held(const std::vector<std::string>& value, std::size_t) {
        List(value, [&](const std::string& item) { Text(item); });
    }
    void Held(const std::vector<Vec3>& value, std::size_t) {
        List(value, [&](Vec3 item) { Vector3(item); });
    }
    void Held(const std::vector<Quat>& value, std::size_t) {
        List(value, [&](Quat item) { Vector4(item); });
    }
    // The one overload that uses the depth, since only boxed arrays can nest.
    void Held(const RoomArray& value, std::size_t depth) { Values(value.items, depth + 1); }

    std::vector<std::uint8_t> bytes;
};

// Reads fields from a view of the caller's bytes, which must outlive the reader; what it returns
// is copied out. Beside its position it keeps two tallies, of values and of estimated memory, that
// grow as the message is decoded.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

    std::uint8_t U8() { return Take(1)[0]; }
    std::uint32_t U32() { return Little<std::uint32_t>(); }
    std::int32_t I32() { return static_cast<std::int32_t>(Little<std::uint32_t>()); }
    std::uint64_t U64() { return Little<std::uint64_t>(); }
    // No position, rotation, weight, volume or time of the room is anything but finite, and a NaN that got through
    // would spread to everything computed from it.
    float F32() { return Finite(std::bit_cast<float>(Little<std::uint32_t>())); }
    double F64() { return Finite(std::bit_cast<double>(Little<std::uint64_t>())); }
    bool Bool() {
        const auto value = U8();
        // Refusing other bytes leaves each flag with a single encoding.
        if (value > 1) throw WireError("a flag is neither 0 nor 1");
        return value == 1;
    }

    // A count is checked against what is left before anything is made for it, so that a few bytes can never ask
    // for a large allocation.
    std::size_t Count(std::size_t limit, std::size_t leastItemBytes) {
        const std::size_t count = U32();
        // Must precede the multiplication: with the count bounded by the limit, the product with a
        // small item size cannot overflow.
        if (count > limit) throw TooLong(count, limit);
        // The least size is that of the smallest item possible. A count of 1000 three-float
        // vectors needs 12000 bytes, so it fails at once if only 500 are left.
        if (count * leastItemBytes > Left())
            throw WireError("a list of " + std::to_string(count) + " items needs at least " +
                            std::to_string(count * leastItemBytes) + " bytes, and the message has " +
                            std::to_string(Left()) + " left");
        return count;
    }
    std::string Text() {
        // The count is in bytes, not characters, and the content is not checked as any encoding.
        const auto count = Count(RoomValue::MAX_TEXT_BYTES, 1);
        const auto span = Take(count);
        Charge(1, sizeof(std::string) + count);
        return {span.begin(), span.end()};
    }
    Vec3 Vector3() {
        Vec3 value;
        for (int i = 0; i < 3; ++i) value[i] = F32();
        return value;
    }
    Quat Vector4() {
        // Read into locals one by one, because C++ leaves the order in which function arguments
        // are evaluated open; four reads inside the call could swap the components.
        const auto x = F32();
        const auto y = F32();
        const auto z = F32();
        const auto w = F32();
        return QuatXyzw(x, y, z, w);
    }
    std::vector<std::uint8_t> Bytes() {
        const auto span = Take(Count(RoomValue::MAX_ITEMS, 1));
        Charge(0, span.size());
        return {span.begin(), span.end()};
    }
    std::vector<std::uint32_t> Ids() {
        return List<std::uint32_t>(4, [&] { return U32(); });
    }

    // `each` must consume at least `leastItemBytes` for every item, or the check in Count means
    // nothing. Plain numbers add to the memory tally only; strings and nested values also count
    // themselves as values when `each` reads them.
    template <class T, class Each>
    std::vector<T> List(std::size_t leastItemBytes, Each each) {
        const auto count = Count(RoomValue::MAX_ITEMS, leastItemBytes);
        Charge(0, count * sizeof(T));
        std::vector<T> items;
        // Bounded by now: Count has matched the number against the bytes left.
        items.reserve(count);
        for (std::size_t i = 0; i < count; ++i) items.push_back(each());
        return items;
    }

    // The counterpart of Writer::Value. Checking the depth before reading anything bounds the
    // recursion through Values, however the input is nested.
    RoomValue Value(std::size_t depth) {
        if (depth > RoomValue::MAX_DEPTH)
            throw WireError("a value is nested deeper than the " + std::to_string(RoomValue::MAX_DEPTH) +
                            " levels allowed");
        Charge(1, sizeof(RoomValue));
        using Kind = RoomValue::Kind;
        // The exact return type of each read selects the kind stored in the RoomValue, so U8 has
        // to give an unsigned byte and I32 a signed integer for the value to keep its kind.
        switch (static_cast<Kind>(U8())) {
            case Kind::Null:
                return {};
            case Kind::Byte:
                return U8();
            case Kind::Bool:
                return Bool();
            case Kind::Int:
                return I32();
            case Kind::UInt:
                return U32();
            case Kind::Float:
                return F32();
            case Kind::Text:
                return Text();
            case Kind::Vector3:
                return Vector3();
            case Kind::Vector4:
                return Vector4();
            case Kind::Bytes:
                return Bytes();
            case Kind::Ints:
                return List<std::int32_t>(4, [&] { return I32(); });
            case Kind::Floats:
                return List<float>(4, [&] { return F32(); });
            case Kind::Texts:
                // An empty text still takes its four-byte count, hence the least size of 4.
                return List<std::string>(4, [&] { return Text(); });
            case Kind::Vector3s:
                return List<Vec3>(12, [&] { return Vector3(); });
            case Kind::Vector4s:
                return List<Quat>(16, [&] { return Vector4(); });
            case Kind::Boxed:
                return RoomArray{Values(depth + 1)};
        }
        // The switch has no default: the kinds run from 0 to 15, and a byte of 16 or more falls
        // through to here.
        throw WireError("a value of an unknown kind");
    }
    std::vector<RoomValue> Values(std::size_t depth) {
        // The smallest value is a null, one byte long.
        return List<RoomValue>(1, [&] { return Value(depth); });
    }
    RoomParameters Parameters() {
        // The smallest entry is an empty key, four bytes of count, and a null value of one byte.
        const auto count = Count(RoomValue::MAX_ITEMS, 5);
        RoomParameters parameters;
        for (std::size_t i = 0; i < count; ++i) {
            // A node of the map, beside its key and value.
            Charge(1, sizeof(RoomParameters::value_type) + 4 * sizeof(void*));
            auto key = Text();
            auto value = Value(1);
            // The map would silently keep the first of two equal keys; failing here keeps a
            // message from having two readings.
            if (!parameters.emplace(std::move(key), std::move(value)).second)
                throw WireError("a parameter is given twice");
        }
        return parameters;
    }

    RpcMarker Marker() {
        const auto value = U8();
        // The markers are contiguous from 0, so comparing with the last one is enough. A marker
        // added after it must move this bound.
        if (value > static_cast<std::uint8_t>(RpcMarker::Operatable)) throw WireError("an unknown handler marker");
        return static_cast<RpcMarker>(value);
    }
    RPCTarget Target() {
        const auto value = static_cast<RPCTarget>(I32());
        // The targets have gaps, so they are listed rather than compared with a bound: 1 and 5
        // pass, 3 throws. A new target has to be added here before it can be received.
        switch (value) {
            case RPCTarget::All:
            case RPCTarget::Others:
            case RPCTarget::AllInSession:
            case RPCTarget::OthersInSession:
            case RPCTarget::Players:
                return value;
        }
        throw WireError("an unknown call target");
    }
    InstantiateType Source() {
        const auto value = static_cast<InstantiateType>(I32());
        if (value != InstantiateType::Resources && value != InstantiateType::Assetbundle)
            throw WireError("an unknown template source");
        return value;
    }

    // Called after the last field, so that a message longer than its kind's layout is refused
    // instead of having its tail ignored.
    void End() const {
        if (Left() != 0) throw WireError("bytes follow the message");
    }

    /// About what the decoded message takes in memory, beside its wire bytes.
    std::size_t DecodedBytes() const { return decodedBytes; }

private:
    template <class T>
    static T Finite(T value) {
        if (!std::isfinite(value)) throw WireError("a number is not finite");
        return value;
    }
    // Only the number of values is limited here. The bytes are summed for Decode to report, and
    // nothing in the reader refuses a message for them. List charges before it reserves.
    void Charge(std::size_t count, std::size_t bytes) {
        values += count;
        if (values > MAX_MESSAGE_VALUES)
            throw WireError("the message holds more values than the " + std::to_string(MAX_MESSAGE_VALUES) +
                            " allowed");
        decodedBytes += bytes;
    }

    // Cannot wrap below zero, since Take moves the offset only after checking it against this.
    std::size_t Left() const { return bytes.size() - offset; }
    std::span<const std::uint8_t> Take(std::size_t count) {
        // Comparing with what is left, rather than adding to the offset, leaves no sum that could
        // overflow.
        if (count > Left())
            throw WireError("the message ends early: " + std::to_string(count) + " bytes wanted, " +
                            std::to_string(Left()) + " left");
        const auto span = bytes.subspan(offset, count);
        offset += count;
        return span;
    }
    template <class T>
    T Little() {
        const auto span = Take(sizeof(T));
        T value = 0;
        // The cast to the wide type comes before the shift. A byte would otherwise be promoted to
        // int, and shifting that by 32 or more, as an eight-byte number needs, is undefined.
        for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(span[i]) << (8 * i);
        return value;
    }

    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
    std::size_t values = 0;
    // Starts with the message object itself; the charges add what its texts, lists and maps hold.
    std::size_t decodedBytes = sizeof(Message);
};

// One pair of functions for each message, in the order of `Message`.

void Put(Writer& out, const Hello& m) { out.U32(m.version); }
// The version is only carried; it is not compared with anything here.
void Get(Reader& in, Hello& m) { m.version = in.U32(); }

void Put(Writer& out, const Join& m) {
    out.U64(m.roomId);
    out.U32(m.settings.m_playerId);
    out.Parameters(m.settings.m_parameters);
    out.Text(m.settings.m_ticket);
}
void Get(Reader& in, Join& m) {
    m.roomId = in.U64();
    m.settings.m_playerId = in.U32();
    m.settings.m_parameters = in.Parameters();
    m.settings.m_ticket = in.Text();
}

void Put(Writer& out, const SetPlayerParameters& m) { out.Parameters(m.changes); }
void Get(Reader& in, SetPlayerParameters& m) { m.changes = in.Parameters(); }

// The marker takes one byte and the target four, which Marker and Target on the reading side
// match. Arguments start at depth 1, like parameter values.
void Put(Writer& out, const Call& m) {
    out.U32(m.objectId);
    out.Text(m.method);
    out.U8(static_cast<std::uint8_t>(m.marker));
    out.I32(static_cast<std::int32_t>(m.target));
    out.Ids(m.players);
    out.Values(m.arguments, 1);
    out.Bool(m.reliable);
    out.U64(m.time);
    out.U32(m.sender);
}
void Get(Reader& in, Call& m) {
    m.objectId = in.U32();
    m.method = in.Text();
    m.marker = in.Marker();
    m.target = in.Target();
    // The list is read whatever the target is, so a call to everyone still carries a count,
    // usually of zero.
    m.players = in.Ids();
    m.arguments = in.Values(1);
    m.reliable = in.Bool();
    m.time = in.U64();
    m.sender = in.U32();
}

// The number travels as its raw bits, so what is read back equals what was sent exactly, with no
// rounding.
void Put(Writer& out, const ClockPing& m) { out.F64(m.sentAt); }
void Get(Reader& in, ClockPing& m) { m.sentAt = in.F64(); }

void Put(Writer& out, const Sound& m) {
    out.U32(m.objectId);
    out.U32(m.sequence);
    out.U64(m.time);
    // The packet is opaque here: its length is limited to MAX_ITEMS bytes, and its content is not
    // looked at.
    out.Bytes(m.packet);
    out.Ids(m.players);
    out.U32(m.sender);
}
void Get(Reader& in, Sound& m) {
    m.objectId = in.U32();
    m.sequence = in.U32();
    m.time = in.U64();
    m.packet = in.Bytes();
    m.players = in.Ids();
    m.sender = in.U32();
}

void Put(Writer& out, const Welcome& m) { out.U32(m.version); }
void Get(Reader& in, Welcome& m) { m.version = in.U32(); }

void Put(Writer& out, const Joined& m) {
    out.U64(m.room.Id);
    out.Parameters(m.room.Parameter);
    out.U32(m.playerId);
}
void Get(Reader& in, Joined& m) {
    m.room.Id = in.U64();
    m.room.Parameter = in.Parameters();
    m.playerId = in.U32();
}

void Put(Writer& out, const JoinRefused& m) { out.I32(static_cast<std::int32_t>(m.code)); }
// Unlike a marker or a target, the code is not checked. The enum's fixed underlying type can hold
// any 32-bit number, and NameOf prints an unlisted one as digits.
void Get(Reader& in, JoinRefused& m) { m.code = static_cast<RoomErrorCode>(in.I32()); }

void Put(Writer& out, const PlayerJoined& m) {
    out.U32(m.player.Id);
    out.Parameters(m.player.Parameters);
}
void Get(Reader& in, PlayerJoined& m) {
    m.player.Id = in.U32();
    m.player.Parameters = in.Parameters();
}

void Put(Writer& out, const PlayerLeft& m) { out.U32(m.playerId); }
void Get(Reader& in, PlayerLeft& m) { m.playerId = in.U32(); }

void Put(Writer& out, const PlayerParametersChanged& m) {
    out.U32(m.playerId);
    out.Parameters(m.changes);
}
void Get(Reader& in, PlayerParametersChanged& m) {
    m.playerId = in.U32();
    m.changes = in.Parameters();
}

void Put(Writer& out, const RoomParametersChanged& m) { out.Parameters(m.changes); }
void Get(Reader& in, RoomParametersChanged& m) { m.changes = in.Parameters(); }

void Put(Writer& out, const Instantiate& m) {
    out.U32(m.objectId);
    out.U32(m.owner);
    out.I32(static_cast<std::int32_t>(m.type));
    out.Text(m.modelPath);
    out.Vector3(m.position);
    out.Vector4(m.rotation);
    out.Values(m.data, 1);
}
void Get(Reader& in, Instantiate& m) {
    m.objectId = in.U32();
    m.owner = in.U32();
    // An unknown source throws here, before the path and the placement are read.
    m.type = in.Source();
    m.modelPath = in.Text();
    m.position = in.Vector3();
    m.rotation = in.Vector4();
    // The vector and the quaternion before this have no count, being fixed at 12 and 16 bytes;
    // this list has one and may be empty.
    m.data = in.Values(1);
}

void Put(Writer& out, const Destroy& m) { out.U32(m.objectId); }
void Get(Reader& in, Destroy& m) { m.objectId = in.U32(); }

void Put(Writer& out, const ClockPong& m) {
    out.F64(m.sentAt);
    out.U64(m.serverTime);
}
void Get(Reader& in, ClockPong& m) {
    m.sentAt = in.F64();
    m.serverTime = in.U64();
}

void Put(Writer& out, const ActionCommand& m) {
    out.I32(m.kind);
    out.Values(m.parameters, 1);
    out.U64(m.commandTime);
}
void Get(Reader& in, ActionCommand& m) {
    // The kind stays a plain number, so one that this client does not know still decodes.
    m.kind = in.I32();
    m.parameters = in.Values(1);
    m.commandTime = in.U64();
}

void Put(Writer& out, const ActionStop& m) { out.I32(m.kind); }
// Not checked either; SyncActions::Stop does nothing for a number that matches no registered
// action.
void Get(Reader& in, ActionStop& m) { m.kind = in.I32(); }

void Put(Writer& out, const Refused& m) { out.Text(m.reason); }
void Get(Reader& in, Refused& m) { m.reason = in.Text(); }

// Turns a runtime number into a type by trying the alternatives of Message in turn. The number
// counts from 0: a first byte of 3 arrives as 2 and yields the third alternative. A type added to
// Message must be default-constructible and have its own Get, or this does not compile.
template <std::size_t I = 0>
Message DecodeKind(std::size_t kind, Reader& in) {
    // Ends the compile-time recursion. Decode has already refused numbers beyond the last kind, so
    // its calls do not get this far.
    if constexpr (I == KINDS) {
        throw WireError("a message of unknown kind " + std::to_string(kind + 1));
    } else {
        if (kind != I) return DecodeKind<I + 1>(kind, in);
        std::variant_alternative_t<I, Message> message;
        Get(in, message);
        return message;
    }
}

}  // namespace

std::vector<std::uint8_t> Encode(const Message& message) {
    Writer out;
    // Kinds start at 1, so a zero byte is never a valid start. The order of the types in Message
    // is therefore part of the protocol, and inserting one in the middle renumbers those after it.
    out.U8(static_cast<std::uint8_t>(message.index() + 1));
    std::visit([&](const auto& m) { Put(out, m); }, message);
    return out.Take();
}

// For callers that do not need the memory estimate.
Message Decode(std::span<const std::uint8_t> bytes) {
    std::size_t decodedBytes = 0;
    return Decode(bytes, decodedBytes);
}

// Sets `decodedBytes` only on success; if the message is refused, the caller's variable keeps its
// old value. The figure is the wire size plus the reader's estimate.
Message Decode(std::span<const std::uint8_t> bytes, std::size_t& decodedBytes) {
    if (bytes.empty()) throw WireError("an empty message");
    if (bytes.size() > MAX_MESSAGE_BYTES) throw TooLongMessage(bytes.size());
    Reader in(bytes);
    const std::size_t kind = in.U8();
    // Checked before the subtraction below, where a kind of 0 would wrap round to a huge number.
    if (kind == 0 || kind > KINDS) throw WireError("a message of unknown kind " + std::to_string(kind));
    auto message = DecodeKind(kind - 1, in);
    in.End();
    decodedBytes = bytes.size() + in.DecodedBytes();
    return message;
}

// Sound always counts as unreliable, a call does so by its own flag, and everything else is
// reliable.
bool IsUnreliable(const Message& message) {
    if (std::holds_alternative<Sound>(message)) return true;
    const auto* call = std::get_if<Call>(&message);
    return call && !call->reliable;
}

// Narrower than IsUnreliable: an unreliable call is not included. Sound carries a sequence number
// of its own.
bool IsUnsequenced(const Message& message) { return std::holds_alternative<Sound>(message); }

}  // namespace selvik::wire
