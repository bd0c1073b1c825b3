/*
 * Pairs each enumeration with the strings that stand for its members in JSON. An assertion ties
 * the length of each array to the last member, and the `WireStrings` overloads let generic code
 * find the array from the type alone. Strings and members match by position, not by name.
 */
#pragma once

#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

namespace selvik::api {

// 0 is no member: it means unset, and is left out of the JSON. Beside each enumeration stands what is on the wire for
// each of its members, in their order; `WireStrings` finds it.
enum class SelvikAnnouncePlatform : std::int32_t { UNUSED = 1, IOS, ANDROID, WEB };
// `inline` gives the whole program one array, so spans taken in different source files point to
// the same strings.
inline constexpr std::string_view SELVIK_ANNOUNCE_PLATFORM_WIRE[] = {"UNUSED", "IOS", "ANDROID", "WEB"};
// `WEB` is 4 and there are four strings. This catches a missing or surplus string, but not two in
// the wrong order.
static_assert(std::size(SELVIK_ANNOUNCE_PLATFORM_WIRE) == static_cast<std::size_t>(SelvikAnnouncePlatform::WEB));
// The parameter has no name because just its type counts; any value will do, even 0.
constexpr std::span<const std::string_view> WireStrings(SelvikAnnouncePlatform) {
    return SELVIK_ANNOUNCE_PLATFORM_WIRE;
}

// The members lack the underscores of the wire strings, so a string cannot be derived from a
// member's name.
enum class SelvikStore : std::int32_t { APPSTORE = 1, GOOGLEPLAY, STOREWEB };
inline constexpr std::string_view SELVIK_STORE_WIRE[] = {"APP_STORE", "GOOGLE_PLAY", "STORE_WEB"};
static_assert(std::size(SELVIK_STORE_WIRE) == static_cast<std::size_t>(SelvikStore::STOREWEB));
constexpr std::span<const std::string_view> WireStrings(SelvikStore) { return SELVIK_STORE_WIRE; }

enum class SelvikEventType : std::int32_t { LIVE = 1, TALKLIVE, TALK };
inline constexpr std::string_view SELVIK_EVENT_TYPE_WIRE[] = {"LIVE", "TALK_LIVE", "TALK"};
// A member appended after `TALK` must replace it in this assertion, or the check goes on measuring
// against the old end.
static_assert(std::size(SELVIK_EVENT_TYPE_WIRE) == static_cast<std::size_t>(SelvikEventType::TALK));
constexpr std::span<const std::string_view> WireStrings(SelvikEventType) { return SELVIK_EVENT_TYPE_WIRE; }

enum class SelvikEventPlace : std::int32_t { KELVANDORAGEKIJO = 1 };
inline constexpr std::string_view SELVIK_EVENT_PLACE_WIRE[] = {"KELVANDORA_GEKIJO"};
static_assert(std::size(SELVIK_EVENT_PLACE_WIRE) == static_cast<std::size_t>(SelvikEventPlace::KELVANDORAGEKIJO));
constexpr std::span<const std::string_view> WireStrings(SelvikEventPlace) { return SELVIK_EVENT_PLACE_WIRE; }

// `NONE` is 1 and is sent as a string, unlike the unset 0, which is left out.
enum class SelvikEventEntryStatus : std::int32_t { NONE = 1, APPLIED, WIN, LOSE };
inline constexpr std::string_view SELVIK_EVENT_ENTRY_STATUS_WIRE[] = {"NONE", "APPLIED", "WIN", "LOSE"};
static_assert(std::size(SELVIK_EVENT_ENTRY_STATUS_WIRE) == static_cast<std::size_t>(SelvikEventEntryStatus::LOSE));
constexpr std::span<const std::string_view> WireStrings(SelvikEventEntryStatus) {
    return SELVIK_EVENT_ENTRY_STATUS_WIRE;
}

enum class SelvikEventRoomType : std::int32_t { FOREVENT = 1, SENDOFF };
inline constexpr std::string_view SELVIK_EVENT_ROOM_TYPE_WIRE[] = {"FOR_EVENT", "SENDOFF"};
static_assert(std::size(SELVIK_EVENT_ROOM_TYPE_WIRE) == static_cast<std::size_t>(SelvikEventRoomType::SENDOFF));
constexpr std::span<const std::string_view> WireStrings(SelvikEventRoomType) { return SELVIK_EVENT_ROOM_TYPE_WIRE; }

// A new member belongs at the end with its string: inserting one earlier shifts the numbers of
// those after it, and the strings must shift alike.
enum class ListEventsRequestListEventsType : std::int32_t { FORSALE = 1, OWNING };
inline constexpr std::string_view LIST_EVENTS_REQUEST_LIST_EVENTS_TYPE_WIRE[] = {"FOR_SALE", "OWNING"};
static_assert(std::size(LIST_EVENTS_REQUEST_LIST_EVENTS_TYPE_WIRE) ==
              static_cast<std::size_t>(ListEventsRequestListEventsType::OWNING));
constexpr std::span<const std::string_view> WireStrings(ListEventsRequestListEventsType) {
    return LIST_EVENTS_REQUEST_LIST_EVENTS_TYPE_WIRE;
}

// `SOLDOUT` is 3, so its string is at index 3 - 1 = 2.
enum class ScheduleSalesStatus : std::int32_t { UNAVAILABLE = 1, AVAILABLE, SOLDOUT, PURCHASED };
inline constexpr std::string_view SCHEDULE_SALES_STATUS_WIRE[] = {"UNAVAILABLE", "AVAILABLE", "SOLD_OUT", "PURCHASED"};
static_assert(std::size(SCHEDULE_SALES_STATUS_WIRE) == static_cast<std::size_t>(ScheduleSalesStatus::PURCHASED));
constexpr std::span<const std::string_view> WireStrings(ScheduleSalesStatus) { return SCHEDULE_SALES_STATUS_WIRE; }

}  // namespace selvik::api
