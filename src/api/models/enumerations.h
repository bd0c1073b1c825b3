#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace selvik::api {

// 0 is no member: it means unset, and is left out of the JSON.
enum class SelvikAnnouncePlatform : std::int32_t { UNUSED = 1, IOS, ANDROID, WEB };
enum class SelvikStore : std::int32_t { APPSTORE = 1, GOOGLEPLAY, STOREWEB };
enum class SelvikEventType : std::int32_t { LIVE = 1, TALKLIVE, TALK };
enum class SelvikEventPlace : std::int32_t { KELVANDORAGEKIJO = 1 };
enum class SelvikEventEntryStatus : std::int32_t { NONE = 1, APPLIED, WIN, LOSE };
enum class SelvikEventRoomType : std::int32_t { FOREVENT = 1, SENDOFF };
enum class ListEventsRequestListEventsType : std::int32_t { FORSALE = 1, OWNING };
enum class ScheduleSalesStatus : std::int32_t { UNAVAILABLE = 1, AVAILABLE, SOLDOUT, PURCHASED };

/// What stands on the wire for each member, in their order.
std::span<const std::string_view> WireStrings(SelvikAnnouncePlatform);
std::span<const std::string_view> WireStrings(SelvikStore);
std::span<const std::string_view> WireStrings(SelvikEventType);
std::span<const std::string_view> WireStrings(SelvikEventPlace);
std::span<const std::string_view> WireStrings(SelvikEventEntryStatus);
std::span<const std::string_view> WireStrings(SelvikEventRoomType);
std::span<const std::string_view> WireStrings(ListEventsRequestListEventsType);
std::span<const std::string_view> WireStrings(ScheduleSalesStatus);

}  // namespace selvik::api
