/*
 * Words events for the ticket screens: icons, labels, colors, dates and times. Lookups by type or
 * sales status go through two tables, and nearly all times go through Format, which converts to
 * local time and replaces a missing value with the undecided text. The public functions mainly
 * choose patterns and join the pieces.
 */
#include "shell/tickets/event_texts.h"

#include <fmt/format.h>

#include "core/util/resources_util.h"

namespace selvik {
namespace {

constexpr char DATE[] = "%Y/%m/%d";
constexpr char DAY_AND_TIME[] = "%m/%d %H:%M";
constexpr char TIME[] = "%H:%M";

struct TypeLook {
    const char* icon;
    const char* text;
};

struct StatusLook {
    const char* text;
    const char* color;
};

// Both enumerations count from 1.
constexpr TypeLook TYPES[] = {
    {"UI/Sprite/ticket_genre_live", "ライブ"},
    {"UI/Sprite/ticket_genre_talklive", "トークライブ"},
    {"UI/Sprite/ticket_genre_Individualtalk", "個別トーク会"},
};
// The order must follow SalesStatus, since the position alone links a value to its label and
// color.
constexpr StatusLook STATUSES[] = {
    {"未販売", "#5F5E60"},
    {"販売中", "#FFFFFF"},
    {"×売り切れ", "#FF006C"},
    {"購入済み", "#5F5E60"},
};

// The value 1 reads entry 0 and 3 reads entry 2; a value outside 1 to 3 has no entry, so a new
// type needs a new row.
const TypeLook& LookOf(EventType type) { return TYPES[static_cast<int>(type) - 1]; }

const StatusLook& LookOf(SalesStatus status) { return STATUSES[static_cast<int>(status) - 1]; }

std::string Format(std::optional<DateTime> time, const char* pattern) {
    if (!time) return LiveEventExtensions::UNDECIDED;
    const std::tm local = DateTimeExtensions::ToLocalTime(*time);
    char text[32];
    // strftime returns the length without the final zero, which becomes the string's length. It
    // returns 0 if the result does not fit, so a much longer pattern needs a larger buffer.
    return {text, std::strftime(text, sizeof text, pattern, &local)};
}

}  // namespace

std::tm DateTimeExtensions::ToLocalTime(DateTime time) {
    // floor rounds towards the past even before the epoch: -0.5 seconds becomes -1, where a plain
    // cast would give 0.
    const std::time_t seconds = std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count();
    std::tm local{};
    // Writes into the caller's struct, whereas localtime shares a static one between calls.
    localtime_r(&seconds, &local);
    return local;
}

std::string_view DateTimeExtensions::GetLocalizedDayOfWeek(const std::tm& localTime) {
    // tm_wday counts from 0 for Sunday, so the list has to begin with 日; a value of 3 gives 水.
    constexpr std::string_view DAYS[] = {"日", "月", "火", "水", "木", "金", "土"};
    return DAYS[localTime.tm_wday];
}

std::shared_ptr<Sprite> LiveEventExtensions::GetIcon(EventType type) {
    return ResourcesUtil::LoadSprite(LookOf(type).icon);
}

std::string LiveEventExtensions::GetText(EventType type) { return LookOf(type).text; }

std::string LiveEventExtensions::GetEventDateTimeText(const LiveEvent& event, TicketViewType viewType) {
    if (!event.StartTime) return "Coming soon";
    auto text = Format(event.StartTime, DAY_AND_TIME);
    // Only talks show their end time. One from 18:00 to 19:00 that opens at 17:30 reads
    // "18:00～19:00" after the day on sale, and gains " (OPEN 17:30)" among the user's own tickets.
    if (event.EventType != EventType::TALK) return text;
    text += "～" + Format(event.ScheduledEndTime, TIME);
    if (viewType == TicketViewType::Owing) text += fmt::format(" (OPEN {})", Format(event.OpenTime, TIME));
    return text;
}

std::string LiveEventExtensions::GetOpenTimeText(const LiveEvent& event) {
    if (!event.OpenTime || event.EventType == EventType::TALK) return "";
    return fmt::format("(OPEN {})", Format(event.OpenTime, TIME));
}

std::string LiveEventExtensions::GetSetSalesTermText(const LiveEvent& event) {
    return Format(event.SalesStartTime, DATE) + "-" + Format(event.SalesEndTime, DATE);
}

std::string LiveEventExtensions::GetDateText(const LiveEvent& event) {
    // Returns early because the weekday below dereferences the start time, which Format alone
    // would not need.
    if (!event.StartTime) return UNDECIDED;
    return fmt::format("{}({})", Format(event.StartTime, DATE),
                       DateTimeExtensions::GetLocalizedDayOfWeek(DateTimeExtensions::ToLocalTime(*event.StartTime)));
}

std::string LiveEventExtensions::GetLotteryResultDateText(const LiveEvent& event) {
    return Format(event.LotteryTime, DATE);
}

// Each end is worded separately, so a slot with only a start at 10:00 reads "10:00-未定".
std::string LiveEventExtensions::GetScheduleDurationText(const LiveSchedule& slot) {
    return Format(slot.ScheduledStartTime, TIME) + "-" + Format(slot.ScheduledEndTime, TIME);
}

std::string LiveEventExtensions::GetText(SalesStatus status) { return LookOf(status).text; }

Color LiveEventExtensions::GetColor(SalesStatus status) { return Color::Parse(LookOf(status).color).value(); }

}  // namespace selvik
