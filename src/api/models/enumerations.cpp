/*
 * Gives, for each enumeration, the strings that stand for its members on the wire. The argument's
 * type picks the overload and its value is ignored. Members count from 1 and the arrays from 0, so
 * `ANDROID`, which is 3, is found at index 2.
 */
#include "api/models/enumerations.h"

namespace selvik::api {

std::span<const std::string_view> WireStrings(SelvikAnnouncePlatform) {
    // Static, because the returned span points into the array and must outlive the call.
    static constexpr std::string_view STRINGS[] = {"UNUSED", "IOS", "ANDROID", "WEB"};
    return STRINGS;
}

std::span<const std::string_view> WireStrings(SelvikStore) {
    static constexpr std::string_view STRINGS[] = {"APP_STORE", "GOOGLE_PLAY", "STORE_WEB"};
    return STRINGS;
}

std::span<const std::string_view> WireStrings(SelvikEventType) {
    static constexpr std::string_view STRINGS[] = {"LIVE", "TALK_LIVE", "TALK"};
    return STRINGS;
}

std::span<const std::string_view> WireStrings(SelvikEventPlace) {
    static constexpr std::string_view STRINGS[] = {"KELVANDORA_GEKIJO"};
    return STRINGS;
}

std::span<const std::string_view> WireStrings(SelvikEventEntryStatus) {
    // The order must follow the enumeration: swapping two strings would silently swap their
    // meanings.
    static constexpr std::string_view STRINGS[] = {"NONE", "APPLIED", "WIN", "LOSE"};
    return STRINGS;
}

std::span<const std::string_view> WireStrings(SelvikEventRoomType) {
    static constexpr std::string_view STRINGS[] = {"FOR_EVENT", "SENDOFF"};
    return STRINGS;
}

std::span<const std::string_view> WireStrings(ListEventsRequestListEventsType) {
    static constexpr std::string_view STRINGS[] = {"FOR_SALE", "OWNING"};
    return STRINGS;
}

std::span<const std::string_view> WireStrings(ScheduleSalesStatus) {
    static constexpr std::string_view STRINGS[] = {"UNAVAILABLE", "AVAILABLE", "SOLD_OUT", "PURCHASED"};
    return STRINGS;
}

}  // namespace selvik::api
