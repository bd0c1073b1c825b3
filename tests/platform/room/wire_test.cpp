/*
 * Checks the codec that turns a `Message` into bytes and back. Fixed byte strings pin the layout,
 * and round trips show that each kind of message survives. The rest goes to the edges: values at
 * and just past their limits, malformed or cut input, numbers that are not finite, and the text of
 * a refusal, which arrives as a `WireError`. Last come the rules on which messages may be lost or
 * overtaken, and the names of error codes. The tests share no state, only the builders `Nested`
 * and `SampleCall`.
 */
#include "platform/room/wire.h"

#include <limits>

#include <gmock/gmock.h>

namespace selvik::wire {
namespace {

using namespace testing;
using Bytes = std::vector<std::uint8_t>;

// The number itself is the first level, so the loop adds one box fewer than `depth`: `Nested(1)`
// is 7 and `Nested(3)` is [[7]].
RoomValue Nested(std::size_t depth) {
    RoomValue value = std::int32_t{7};
    for (std::size_t i = 1; i < depth; ++i) value = std::vector<RoomValue>{value};
    return value;
}

// Mixes plain values, a nested list and an empty value in one call, so that the round trip and the
// cutting test below pass through many branches of the codec. `reliable` is set against its
// default, so a decoder that skipped it would be noticed.
Call SampleCall() {
    return {.objectId = 12,
            .method = "Wave",
            .marker = RpcMarker::Operatable,
            .target = RPCTarget::Players,
            .players = {3, 4},
            .arguments = {std::int32_t{-2}, "hi", Vec3{1, 2, 3}, QuatXyzw(0, 0, 0, 1),
                          std::vector<RoomValue>{true, std::uint8_t{9}}, RoomValue{}},
            .reliable = false,
            .time = 123456789012,
            .sender = 5};
}

// What a peer written from the protocol's description alone would send.
TEST(Wire, EncodesKnownBytes) {
    // A message starts with one byte for its kind. Numbers follow with the lowest byte first,
    // texts and lists after a count of four bytes, and a value after a byte for its own kind. So
    // the version 0x01020304 goes out as 04 03 02 01, and the error code 9b ff ff ff is
    // 0xffffff9b, which is -101 as a signed number. Changing any of these bytes breaks peers that
    // already speak the protocol.
    const std::vector<std::pair<Message, Bytes>> cases = {
        {Hello{}, {0x01, 0x01, 0, 0, 0}},
        {Welcome{.version = 0x01020304}, {0x07, 0x04, 0x03, 0x02, 0x01}},
        {JoinRefused{RoomErrorCode::ROOM_NOT_FOUND}, {0x09, 0x9b, 0xff, 0xff, 0xff}},
        {ClockPong{.sentAt = 1.0, .serverTime = 0x0102},
         {0x10, 0, 0, 0, 0, 0, 0, 0xf0, 0x3f, 0x02, 0x01, 0, 0, 0, 0, 0, 0}},
        {RoomParametersChanged{{{"a", std::uint32_t{1}}, {"b", "xy"}}},
         {0x0d, 2, 0, 0, 0,                               // two parameters
          1,    0, 0, 0, 'a', 4, 1, 0, 0, 0,              // "a": UInt 1
          1,    0, 0, 0, 'b', 6, 2, 0, 0, 0, 'x', 'y'}},  // "b": Text "xy"
        {Call{.objectId = 2,
              .method = "M",
              .arguments = {RoomValue(std::vector<RoomValue>{1.5f})},
              .time = 3,
              .sender = 4},
         {0x04, 2, 0, 0, 0,                         // object
          1,    0, 0, 0, 'M',                       // method
          0,                                        // marker
          5,    0, 0, 0,                            // target AllInSession
          0,    0, 0, 0,                            // no players
          1,    0, 0, 0,                            // one argument
          15,   1, 0, 0, 0,   5, 0, 0, 0xc0, 0x3f,  // boxed [Float 1.5]
          1,                                        // reliable
          3,    0, 0, 0, 0,   0, 0, 0,              // time
          4,    0, 0, 0}},                          // sender
        {Instantiate{.objectId = 1, .modelPath = "p", .rotation = QuatXyzw(0, 0, 0, 1)},
         {0x0e, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0,    0,    0, 'p',  //
          0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                            // position
          0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3f,          // rotation x y z w
          0,    0, 0, 0}},
    };
    for (const auto& [message, bytes] : cases) {
        EXPECT_EQ(Encode(message), bytes) << message.index();
        // Only the kind is compared on the way back; the round trips below look at the contents.
        EXPECT_EQ(Decode(bytes).index(), message.index());
    }
}

TEST(Wire, EveryMessageComesBackAsItWent) {
    RoomParameters parameters = {{"seat", "A-12"}, {"colours", std::vector<Vec3>{{1, 0, 0}}}, {"none", RoomValue{}}};
    // The room id is 2 to the power of 40, which does not fit in 32 bits, so a codec that cut it
    // short would bring back 0.
    const std::vector<Message> messages = {
        Hello{},
        Join{.roomId = 1ull << 40, .settings = {.m_playerId = 77, .m_parameters = parameters, .m_ticket = "c0ffee"}},
        SetPlayerParameters{parameters},
        SampleCall(),
        ClockPing{.sentAt = 12.25},
        Sound{.objectId = 1, .sequence = 2, .time = 3, .packet = {1, 2, 3}, .players = {9}, .sender = 4},
        Welcome{},
        Joined{.room = {.Id = 5, .Parameter = parameters}, .playerId = 6},
        JoinRefused{RoomErrorCode::PLAYER_ALREADY_JOINED},
        PlayerJoined{{.Id = 8, .Parameters = parameters}},
        PlayerLeft{8},
        PlayerParametersChanged{.playerId = 8, .changes = parameters},
        RoomParametersChanged{parameters},
        Instantiate{.objectId = 3,
                    .owner = 4,
                    .type = InstantiateType::Assetbundle,
                    .modelPath = "avatars/a",
                    .position = {1, 2, 3},
                    .rotation = QuatXyzw(0.5f, 0.5f, 0.5f, 0.5f),
                    .data = {std::vector<std::string>{"x", "y"}, std::vector<float>{1.5f}}},
        Destroy{3},
        ClockPong{.sentAt = 1.5, .serverTime = 99},
        ActionCommand{.kind = 2,
                      .parameters = {std::vector<std::int32_t>{1, -1}, std::vector<Quat>{Quat{}}},
                      .commandTime = 1000},
        ActionStop{3},
        Refused{"too many messages"},
    };
    // A new kind of message makes this fail until it has a sample here. Only the number is
    // compared, so a second sample of one kind could hide the lack of another.
    ASSERT_EQ(messages.size(), std::variant_size_v<Message>);
    for (const auto& message : messages) {
        const auto decoded = Decode(Encode(message));
        ASSERT_EQ(decoded.index(), message.index());
        // Comparing the bytes covers the whole message without an equality for each type.
        EXPECT_EQ(Encode(decoded), Encode(message)) << message.index();
    }
    // A field that both encoder and decoder left out would give equal bytes above, so the ticket
    // and the call's fields are also compared with what went in.
    EXPECT_EQ(std::get<Join>(Decode(Encode(messages[1]))).settings.m_ticket, "c0ffee");
    const auto call = std::get<Call>(Decode(Encode(SampleCall())));
    EXPECT_EQ(call.arguments, SampleCall().arguments);
    EXPECT_EQ(call.players, SampleCall().players);
    EXPECT_EQ(call.time, SampleCall().time);
    EXPECT_FALSE(call.reliable);
}

TEST(Wire, BoundsValuesBothWays) {
    // The flag says whether the value fits. Depth, text length and item count are each tried at
    // the limit and one past it, so a comparison that is off by one shows.
    const std::vector<std::pair<RoomValue, bool>> cases = {
        {Nested(RoomValue::MAX_DEPTH), true},
        {Nested(RoomValue::MAX_DEPTH + 1), false},
        {std::string(RoomValue::MAX_TEXT_BYTES, 'x'), true},
        {std::string(RoomValue::MAX_TEXT_BYTES + 1, 'x'), false},
        {std::vector<std::uint8_t>(RoomValue::MAX_ITEMS), true},
        {std::vector<std::uint8_t>(RoomValue::MAX_ITEMS + 1), false},
        {std::vector<std::int32_t>(RoomValue::MAX_ITEMS + 1), false},
        {std::vector<RoomValue>(RoomValue::MAX_ITEMS + 1), false},
        // Each text is within bounds, but together they are more than one message may be.
        {std::vector<std::string>(20, std::string(RoomValue::MAX_TEXT_BYTES, 'x')), false},
    };
    for (const auto& [value, fits] : cases) {
        const Call call{.method = "M", .arguments = {value}};
        if (fits) {
            EXPECT_EQ(std::get<Call>(Decode(Encode(call))).arguments[0], value);
        } else {
            // The encoder itself must throw, so a value that is too large fails at the sender and
            // never becomes bytes.
            EXPECT_THROW(Encode(call), WireError);
        }
    }
}

TEST(Wire, RefusesMalformedBytes) {
    // Starts from the deepest value that the encoder still takes, since it would refuse to write
    // one level more.
    auto deep = Encode(Call{.method = "M", .arguments = {Nested(RoomValue::MAX_DEPTH)}});
    // One more box, written by hand where the encoder would not: kind Boxed, one item, before the innermost value.
    const Bytes box = {15, 1, 0, 0, 0};
    // The kind of a 32-bit integer, then the lowest byte of 7. Nothing earlier in this message has
    // these two bytes side by side, so the search stops at the innermost value.
    const Bytes innermostInt = {3, 7};
    // The box goes in right before the 7 and takes its place as the one item of the box around it.
    // Headers count items and not bytes, so nothing written earlier has to be changed.
    deep.insert(std::search(deep.begin(), deep.end(), innermostInt.begin(), innermostInt.end()), box.begin(),
                box.end());

    // Written by hand, because the encoder produces none of these. In "flag neither 0 nor 1", for
    // one, 0x0d is the kind, then comes a count of 1, a name of length 1, 'a', value kind 2 for a
    // flag, and 2 as its content. The unknown kinds lie just outside the range in use, which runs
    // from 0x01 to 0x13.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"unknown kind", {0x00}},
        {"unknown kind past the last", {0x14, 0, 0, 0, 0}},
        {"short", {0x01, 0x01, 0x00}},
        {"trailing", {0x01, 0x01, 0, 0, 0, 0}},
        {"flag neither 0 nor 1", {0x0d, 1, 0, 0, 0, 1, 0, 0, 0, 'a', 2, 2}},
        {"unknown value kind", {0x0d, 1, 0, 0, 0, 1, 0, 0, 0, 'a', 16}},
        {"text longer than the message", {0x13, 0xff, 0xff, 0, 0, 'x'}},
        {"text longer than allowed", {0x13, 1, 0, 1, 0}},
        {"list that claims more than is there", {0x0d, 1, 0, 0, 0, 1, 0, 0, 0, 'a', 10, 0xff, 0xff, 0, 0}},
        {"boxes that claim more than is there", {0x0d, 1, 0, 0, 0, 1, 0, 0, 0, 'a', 15, 0xff, 0xff, 0, 0}},
        {"huge count", {0x0d, 0xff, 0xff, 0xff, 0xff}},
        {"parameter given twice", {0x0d, 2, 0, 0, 0, 1, 0, 0, 0, 'a', 0, 1, 0, 0, 0, 'a', 0}},
        {"unknown marker", {0x04, 0, 0, 0, 0, 0, 0, 0, 0, 2}},
        {"unknown target", {0x04, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}},
        {"unknown template source", {0x0e, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}},
        {"too deep", deep},
        {"too long", Bytes(MAX_MESSAGE_BYTES + 1, 0x01)},
    };
    for (const auto& [name, bytes] : cases) EXPECT_THROW(Decode(bytes), WireError) << name;

    // Every cut of a valid message is refused too.
    const auto whole = Encode(SampleCall());
    // Starts with no bytes at all and stops one short of the whole. A decoder that filled in a
    // missing last field with its default would fail here.
    for (std::size_t size = 0; size < whole.size(); ++size)
        EXPECT_THROW(Decode(std::span(whole).first(size)), WireError) << size;
}

// A NaN that got in would spread to every pose and clock computed from it, and a message of many tiny values would
// take many times its size in memory.
// What a newcomer reads in the log: how much there was, and how much may be.
TEST(Wire, ARefusalSaysTheSizeAndTheLimit) {
    // Gives the refusal's text. If nothing is thrown, it returns a sentence that matches none of
    // the expectations, so the failure says what happened. An exception of another type is not
    // caught and fails the test.
    const auto refusal = [](auto encodeOrDecode) {
        try {
            encodeOrDecode();
        } catch (const WireError& error) {
            return std::string(error.what());
        }
        return std::string("nothing was refused");
    };
    const auto limit = std::to_string(RoomValue::MAX_ITEMS);
    EXPECT_THAT(refusal([] {
                    Encode(Call{.method = "M", .arguments = {std::vector<std::uint8_t>(RoomValue::MAX_ITEMS + 1)}});
                }),
                AllOf(HasSubstr(std::to_string(RoomValue::MAX_ITEMS + 1) + " items"), HasSubstr(limit)));
    // The four 0xff are a count without a sign, 4294967295. Read as a signed number it would be -1
    // and could slip under an upper limit.
    EXPECT_THAT(refusal([] { Decode(Bytes{0x0d, 0xff, 0xff, 0xff, 0xff}); }),
                AllOf(HasSubstr("4294967295 items"), HasSubstr(limit)));
    EXPECT_THAT(refusal([] { Decode(Bytes(MAX_MESSAGE_BYTES + 1, 0x01)); }),
                AllOf(HasSubstr(std::to_string(MAX_MESSAGE_BYTES + 1)), HasSubstr(std::to_string(MAX_MESSAGE_BYTES))));
    EXPECT_THAT(refusal([] { Encode(Call{.method = "M", .arguments = {Nested(RoomValue::MAX_DEPTH + 1)}}); }),
                HasSubstr(std::to_string(RoomValue::MAX_DEPTH) + " levels"));
    // Of the three bytes, the first is the kind. The version needs four, and two remain.
    EXPECT_THAT(refusal([] { Decode(Bytes{0x01, 0x01, 0x00}); }), HasSubstr("4 bytes wanted, 2 left"));
}

TEST(Wire, RefusesNumbersThatAreNotFiniteAndMessagesOfTooManyValues) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Puts a NaN or an infinity wherever a number can sit: alone, inside a vector or rotation, in
    // a list, in a box, in a parameter, and in a message's own fields. The last two entries hold
    // as many values as the budget names, and are refused because more than those values counts
    // towards it.
    const std::vector<std::pair<const char*, Message>> refused = {
        {"a float", Call{.method = "M", .arguments = {nan}}},
        {"a position", Call{.method = "M", .arguments = {Vec3{0, inf, 0}}}},
        {"a rotation", Call{.method = "M", .arguments = {QuatXyzw(0, 0, 0, nan)}}},
        {"a list of weights", Call{.method = "M", .arguments = {std::vector<float>{1, -inf}}}},
        {"a boxed volume", ActionCommand{.kind = 3, .parameters = {std::vector<RoomValue>{nan}}}},
        {"a parameter", RoomParametersChanged{{{"sevolume", inf}}}},
        {"a place", Instantiate{.modelPath = "p", .position = {nan, 0, 0}, .rotation = QuatXyzw(0, 0, 0, 1)}},
        {"a ping's time", ClockPong{.sentAt = std::numeric_limits<double>::quiet_NaN()}},
        {"too many values", Call{.method = "M", .arguments = {RoomValue(std::vector<RoomValue>(MAX_MESSAGE_VALUES))}}},
        {"too many parameters", RoomParametersChanged{[] {
             RoomParameters many;
             // The names must differ, since a repeated one would overwrite its entry and leave the
             // message within the budget.
             for (std::size_t i = 0; i < MAX_MESSAGE_VALUES; ++i) many[std::to_string(i)] = RoomValue();
             return many;
         }()}},
    };
    // It does not matter here whether the encoder or the decoder refuses, as long as the message
    // does not get through both.
    for (const auto& [what, message] : refused) EXPECT_THROW(Decode(Encode(message)), WireError) << what;

    // Just within the budget, it decodes, and says what it takes.
    const Call most{.method = "M", .arguments = {RoomValue(std::vector<RoomValue>(MAX_MESSAGE_VALUES - 4))}};
    const auto bytes = Encode(most);
    std::size_t decodedBytes = 0;
    EXPECT_EQ(std::get<Call>(Decode(bytes, decodedBytes)).arguments, most.arguments);
    // An empty value is a single byte on the wire but a whole `RoomValue` in memory, so the size
    // reported must cover the bytes read and also the decoded values. It is a lower bound, so the
    // decoder may count more.
    EXPECT_GE(decodedBytes, bytes.size() + (MAX_MESSAGE_VALUES - 4) * sizeof(RoomValue));
}

// The two questions are separate. Sound may be lost and may also arrive out of order; an
// unreliable call may be lost, but must not be overtaken; the other messages tried here allow
// neither.
TEST(Wire, OnlySoundAndUnreliableCallsMayBeLostAndOnlySoundOvertaken) {
    EXPECT_TRUE(IsUnreliable(Sound{}));
    EXPECT_TRUE(IsUnreliable(Call{.reliable = false}));
    for (const Message& message : {Message{Call{}}, Message{Instantiate{}}, Message{ClockPong{}}})
        EXPECT_FALSE(IsUnreliable(message)) << message.index();
    EXPECT_TRUE(IsUnsequenced(Sound{}));
    // A motion packet that comes after a newer one would move the avatar back.
    for (const Message& message : {Message{Call{.reliable = false}}, Message{Call{}}, Message{Instantiate{}}})
        EXPECT_FALSE(IsUnsequenced(message)) << message.index();
}

TEST(Wire, NamesErrorCodes) {
    EXPECT_EQ(NameOf(ConnectErrorCode::ConnectionLost), "ConnectionLost");
    EXPECT_EQ(NameOf(RoomErrorCode::ROOM_NOT_FOUND), "ROOM_NOT_FOUND");
    // A code without a name comes out as its number, so a value that a newer peer sends can still
    // be read in a log.
    EXPECT_EQ(NameOf(static_cast<RoomErrorCode>(-7)), "-7");
}

}  // namespace
}  // namespace selvik::wire
